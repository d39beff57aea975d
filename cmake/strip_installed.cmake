# Run by the install script (install(SCRIPT)) where it strips (`cmake --install --strip`, and
# CPack's packages): the files installed so far lose the .comment and .note sections too, as
# Debian's dh_strip leaves them, and a static library its debugging symbols. Each file once.
# NUMWORDS_STRIP names the strip program.
# The install script sets no policies: IN_LIST is one.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)
if(CMAKE_INSTALL_DO_STRIP AND NUMWORDS_STRIP)
  foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    set(file "$ENV{DESTDIR}${installed}") # the manifest leaves out DESTDIR
    if(file IN_LIST numwords_stripped OR IS_SYMLINK "${file}" OR NOT EXISTS "${file}")
      continue()
    endif()
    list(APPEND numwords_stripped "${file}")
    file(READ "${file}" magic LIMIT 8 HEX)
    if(file MATCHES "\\.a$" AND magic STREQUAL "213c617263683e0a") # "!<arch>\n"
      set(options --strip-debug --enable-deterministic-archives)
    elseif(magic MATCHES "^7f454c46") # ELF
      set(options)
    else()
      continue()
    endif()
    execute_process(COMMAND ${NUMWORDS_STRIP} ${options} --remove-section=.comment
      --remove-section=.note "${file}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${file}")
    endif()
  endforeach()
endif()
cmake_policy(POP)
