# Run by cpack after it makes the packages: the members of a .deb (an ar
# archive) take their mode from cpack's own files, and so from the
# builder's umask; each is set to 0644, as dpkg-deb writes them.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" archive_size)
  set(header 8)  # After "!<arch>\n".
  while(header LESS archive_size)
    # A header: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
    file(READ "${package}" size OFFSET ${header} LIMIT 58)
    string(SUBSTRING "${size}" 48 10 size)
    string(STRIP "${size}" size)
    math(EXPR mode "${header} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=$1 conv=notrunc status=none"
              "${package}" ${mode}
      COMMAND_ERROR_IS_FATAL ANY)
    # Members start at even offsets.
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
