# Run by cpack on the staged source tree: tavrin-<version>.tar.gz, the same
# bytes from every copy of one tree, whoever makes it: entries sorted by
# name, owned by 0:0 without names, modes 0755 where any execute bit is
# set, else 0644, every time the source date, gzip without a name or time.
set(top "${CPACK_PACKAGE_FILE_NAME}")
set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${top}.tar.gz")
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH stage)
file(REMOVE "${archive}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
          tar --create --format=gnu --sort=name --owner=0 --group=0
          --numeric-owner --mode=u=rwX,go=rX
          "--mtime=@$ENV{SOURCE_DATE_EPOCH}" "${top}"
  COMMAND gzip -9n
  OUTPUT_FILE "${archive}"
  COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${stage}")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${archive}")
