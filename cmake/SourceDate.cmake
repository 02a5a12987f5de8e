# The time every stamp in the build's artefacts shows, so that one commit
# gives the same bytes whoever builds it, wherever and whenever:
# SOURCE_DATE_EPOCH where it is set, else the time of the commit checked
# out, else (a tree without git) the date of the changelog's first entry.
# Sets TAVRIN_SOURCE_DATE, in seconds since 1970.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TAVRIN_SOURCE_DATE "$ENV{SOURCE_DATE_EPOCH}")
  return()
endif()
# The tree's own repository, not one that a copy of it sits in.
execute_process(
  COMMAND git -C "${PROJECT_SOURCE_DIR}" rev-parse --show-toplevel
  OUTPUT_VARIABLE git_top
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(git_top)
  file(REAL_PATH "${git_top}" git_top)
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_top)
endif()
if(git_top AND git_top STREQUAL source_top)
  execute_process(
    COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE TAVRIN_SOURCE_DATE
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()
# " -- name <mail>  Tue, 22 Dec 2026 12:00:00 +0000" ends the first entry.
file(STRINGS "${PROJECT_SOURCE_DIR}/doc/changelog" signature
     REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${signature}")
execute_process(
  COMMAND date -u -d "${changelog_date}" +%s
  OUTPUT_VARIABLE TAVRIN_SOURCE_DATE
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
