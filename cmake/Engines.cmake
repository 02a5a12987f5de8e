# The search's engines: tavrin_engine() adds one, and CMakeLists.txt's calls
# of it are the engine table that the dispatcher, the checks, the tests and
# the benchmark read.

set(TAVRIN_ENGINES "")
set(TAVRIN_ENGINE_ROWS "")

# An engine that the builds for `processors` (a pattern of
# CMAKE_SYSTEM_PROCESSOR) compile with `options`: `name` names its
# namespace (board_scan::name), its parts (src/board-name.h) and its
# instruction set as the kernel lists it among a processor's flags;
# Engine::k<Name> is its value in the program, and `runs` the question of
# os.h that says whether the processor runs it. Each engine is two
# objects: its CountSolutions, which Tavrin runs (tavrin_engine_<name>),
# and its searches for the tests and the benchmark
# (tavrin_engine_<name>_hooked).
function(tavrin_engine name Name runs processors)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "${processors}")
    return()
  endif()
  foreach(kind "" _hooked)
    set(target tavrin_engine_${name}${kind})
    string(REPLACE "_" "-" part "${kind}")
    add_library(${target} OBJECT src/board-engine${part}.cc)
    target_include_directories(${target} PRIVATE src ${PROJECT_BINARY_DIR}/src)
    target_compile_definitions(${target} PRIVATE
      TAVRIN_ENGINE_PARTS="board-${name}.h")
    target_compile_options(${target} PRIVATE ${ARGN})
  endforeach()
  set(TAVRIN_ENGINE_OPTIONS_${name} ${ARGN} PARENT_SCOPE)
  set(TAVRIN_ENGINES ${TAVRIN_ENGINES} ${name} PARENT_SCOPE)
  set(TAVRIN_ENGINE_ROWS "${TAVRIN_ENGINE_ROWS} X(${name}, ${Name}, ${runs})"
      PARENT_SCOPE)
endfunction()

# Writes this build's engine list, src/board-engine-list.h in the build
# folder, for the program's code.
function(tavrin_engine_list)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/src/board-engine-list.h
    CONTENT "// This build's engines, from CMakeLists.txt's engine table, in its order:
// X(name, Name, runs) each (cmake/Engines.cmake).
#ifndef TAVRIN_BOARD_ENGINE_LIST_H_
#define TAVRIN_BOARD_ENGINE_LIST_H_
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the list, for each use.
#define TAVRIN_ENGINES(X)${TAVRIN_ENGINE_ROWS}
#endif  // TAVRIN_BOARD_ENGINE_LIST_H_
" @ONLY)
endfunction()

# Holds the engine objects of `target`'s library to their namespaces after
# it is built (tools/check-engine-linkage), `kind` naming which of each
# engine's objects: "" or "_hooked".
function(tavrin_check_engine_linkage target kind)
  set(objects "")
  foreach(name ${TAVRIN_ENGINES})
    list(APPEND objects "${name}=$<TARGET_OBJECTS:tavrin_engine_${name}${kind}>")
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/tools/check-engine-linkage ${CMAKE_NM}
      ${objects}
    VERBATIM)
endfunction()
