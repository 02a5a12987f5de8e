#!/bin/bash
# tools/check-win32-imports against small probe programs, each with one
# import that Windows XP SP3 may lack: by ordinal, by names that do not
# start with a letter, a listed name from a DLL off the list, and a
# delay-loaded DLL. Each must fail, naming what it found.
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/tools/check-win32-imports
cxx=${CXX:-i686-w64-mingw32-g++-posix}
dlltool=${DLLTOOL:-i686-w64-mingw32-dlltool}
export OBJDUMP=${OBJDUMP:-i686-w64-mingw32-objdump}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# dlltool leaves two empty files in the temp folder at each run: here, they
# go with the rest.
export TMPDIR=$work

# Import libraries of made-up exports, named as KERNEL32.dll and as another.
cat >kernel.def <<'DEF'
LIBRARY KERNEL32.dll
EXPORTS
  ByOrdinal @5 NONAME
  $dollar_name
  ?mangled@@YAXXZ
DEF
cat >other.def <<'DEF'
LIBRARY probe.dll
EXPORTS
  GetTickCount
DEF
"$dlltool" -d kernel.def -l libkernel.a
"$dlltool" -d other.def -l libother.a
"$dlltool" -d other.def -y libother_delay.a

probe() {  # name, library, calls
  printf 'extern "C" {\n%s\n}\nint main() { %s return 0; }\n' "$3" "$4" >"$1.cc"
  "$cxx" -static "$1.cc" -L. "-l$2" -o "$1.exe"
}
probe ordinal kernel 'void ByOrdinal();' 'ByOrdinal();'
probe names kernel 'void Dollar() __asm__("_$dollar_name");
void Mangled() __asm__("\"?mangled@@YAXXZ\"");' 'Dollar(); Mangled();'
probe other other 'void GetTickCount();' 'GetTickCount();'
probe delay other_delay 'void GetTickCount();' 'GetTickCount();'

expect_failure() {  # exe, a line the checker must print
  if "$check" "$1" >out 2>&1; then
    echo "check-win32-imports passed $1" >&2
    exit 1
  fi
  if ! grep -qxF -- "$2" out; then
    echo "check-win32-imports on $1 did not say: $2" >&2
    cat out >&2
    exit 1
  fi
}
expect_failure ordinal.exe 'KERNEL32.dll #5'
expect_failure names.exe 'KERNEL32.dll $dollar_name'
expect_failure names.exe 'KERNEL32.dll ?mangled@@YAXXZ'
expect_failure other.exe 'probe.dll GetTickCount'
expect_failure delay.exe 'delay.exe links the delay-load helper'
echo "check-win32-imports_test: every probe failed the check"
