# Run by cpack on the staged files: the zip for Windows users, made with
# Info-ZIP so that it does not record its builder: no owner ids and no
# extended times (-X), DOS times in UTC from the source date, fixed modes,
# and the entries in this order.
set(files Tavrin.exe README.txt)
set(zip "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
file(REMOVE "${zip}")
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(CHMOD "${stage}/Tavrin.exe" PERMISSIONS OWNER_READ OWNER_WRITE
     OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${stage}/README.txt" PERMISSIONS OWNER_READ OWNER_WRITE
     GROUP_READ WORLD_READ)
execute_process(
  COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" ${files}
  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${stage}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 zip -q -X -D -9 "${zip}" ${files}
  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${stage}")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${zip}")
