# Cross build of the 32-bit Windows console program with Debian's mingw-w64
# (its posix thread variant, which GoogleTest needs); Wine runs the results.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every P6-class processor (Pentium Pro and later), the baseline of the C
# runtime it links, with x87 floating point; the search's SSE2 engine alone
# is compiled for SSE2 and chosen at run time. One self-contained .exe that
# asks for no newer Windows than XP (5.1).
set(CMAKE_CXX_FLAGS_INIT "-march=pentiumpro -mtune=generic")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -Wl,--major-os-version,5,--minor-os-version,1,--major-subsystem-version,5,--minor-subsystem-version,1")

# A fault ends a program with its status: Wine's debugger would write into
# its standard output and end the program with a status of its choosing,
# 0 at times. One override for all three: a ";" between overrides would
# split this list into two arguments.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winedbg.exe=d wine)
