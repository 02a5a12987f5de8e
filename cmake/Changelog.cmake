# What the changelog's newest entry gives the build, as Debian's own builds
# take it: TAVRIN_VERSION, and TAVRIN_SOURCE_DATE (seconds since 1970), the
# time every stamp in the artefacts shows, so that one tree gives the same
# bytes whoever builds it, from a clone or a copy, wherever and whenever.
# SOURCE_DATE_EPOCH, where it is set, is the source date instead.
set(changelog "${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
# "tavrin (1.1) stable; urgency=medium" begins the newest entry.
file(STRINGS "${changelog}" heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^tavrin \\(([0-9.]+)\\) ")
  message(FATAL_ERROR "doc/changelog begins with no version: ${heading}")
endif()
set(TAVRIN_VERSION "${CMAKE_MATCH_1}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date "@$ENV{SOURCE_DATE_EPOCH}")
else()
  # " -- name <mail>  Fri, 25 Dec 2026 00:00:00 +0000" ends it.
  file(STRINGS "${changelog}" signature REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" source_date "${signature}")
endif()
# And TAVRIN_SOURCE_DAY, its day in UTC (2026-12-25), for the man page.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
          date -u -d "${source_date}" "+%s %F"
  OUTPUT_VARIABLE source_date
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(source_date)
list(GET source_date 0 TAVRIN_SOURCE_DATE)
list(GET source_date 1 TAVRIN_SOURCE_DAY)
