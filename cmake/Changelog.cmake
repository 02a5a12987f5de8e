# What the changelog's newest entry gives the build, read by
# dpkg-parsechangelog as Debian's own builds read it: TAVRIN_VERSION, and
# TAVRIN_SOURCE_DATE (seconds since 1970), the time every stamp in the
# artefacts shows, so that one tree gives the same bytes whoever builds it,
# from a clone or a copy, wherever and whenever. SOURCE_DATE_EPOCH, where
# it is set, is the source date instead.
set(changelog "${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")

# field_of(out FIELD): FIELD of the newest entry.
function(field_of out field)
  execute_process(
    COMMAND dpkg-parsechangelog -l "${changelog}" -S ${field}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

field_of(TAVRIN_VERSION Version)
if(NOT TAVRIN_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "doc/changelog: not a version of numbers: ${TAVRIN_VERSION}")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TAVRIN_SOURCE_DATE "$ENV{SOURCE_DATE_EPOCH}")
else()
  field_of(TAVRIN_SOURCE_DATE Timestamp)
endif()
if(NOT TAVRIN_SOURCE_DATE MATCHES "^[0-9]+$")
  message(FATAL_ERROR "not a source date in seconds: ${TAVRIN_SOURCE_DATE}")
endif()

# And TAVRIN_SOURCE_DAY, its day in UTC (2026-12-25), for the man page:
# string(TIMESTAMP) gives the time SOURCE_DATE_EPOCH names.
set(user_date "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${TAVRIN_SOURCE_DATE}")
string(TIMESTAMP TAVRIN_SOURCE_DAY "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${user_date}")
