# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS): a package with a
# shared library gets CPack's postinst and postrm that call ldconfig, where Debian asks for the
# ldconfig trigger instead (lintian: lacks-ldconfig-trigger, maintscript-calls-ldconfig). Each
# such package is rebuilt with the trigger and without those two scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(rewrite OFF)
  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(READ ${tree}/DEBIAN/${script} text)
      # CPack's own script does nothing but call ldconfig.
      string(REGEX REPLACE "#![^\n]*|set -e|if \\[[^\n]*\\]; then|ldconfig|fi|[ \t\n]" ""
        rest "${text}")
      if(text MATCHES "ldconfig" AND rest STREQUAL "")
        file(REMOVE ${tree}/DEBIAN/${script})
        set(rewrite ON)
      endif()
    endif()
  endforeach()
  if(rewrite)
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b ${tree} ${deb}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
