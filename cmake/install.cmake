# What `cmake --install` puts under the prefix: the three programs, NUMWORDS.COM, the
# manual pages, the library with its headers and the packages that let other builds find it
# (CMake's find_package and pkg-config), and the Python module.
#
# Each rule names the Debian package it goes into (cmake/package.cmake): `numwords` the
# programs, NUMWORDS.COM, the manual pages and the documents; `libnumwords1` the shared
# library; `libnumwords-dev` the headers, the library to link with and the CMake and pkg-config
# files; `python3-numwords` the Python module.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS numwords numspell numshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT numwords)
if(NUMWORDS_DOS)
  install(FILES ${NUMWORDS_COM} DESTINATION ${CMAKE_INSTALL_DATADIR}/numwords/dos
    COMPONENT numwords)
endif()

# The manual pages go out compressed, as Debian has them: gzip -9n, with no time stamp in it.
find_program(GZIP gzip REQUIRED)
foreach(page numwords numspell numshot)
  execute_process(COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/man/${page}.1
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/man/${page}.1.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT numwords)
endforeach()
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT numwords)

# The public headers alone, as <numwords/numwords.hpp> and <numwords/numwords.h>: nothing of
# the source tree's own headers, whose names would meet a consumer's.
install(FILES library/include/numwords/numwords.hpp library/include/numwords/numwords.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numwords COMPONENT libnumwords-dev)

install(TARGETS numwords_library EXPORT numwords_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords1
    NAMELINK_COMPONENT libnumwords-dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords-dev)

# The Python module's folder is chosen for the prefix it is installed into, at install time:
# NUMWORDS_PYTHON_DIR, but Debian's folder for every Python 3 when that prefix is /usr (the
# package, or `--prefix /usr`) and the folder is one of the defaults for another prefix.
if(TARGET numwords_python)
  set(numwords_python_files
    "\"$<TARGET_FILE:numwords_python>\" \"${PROJECT_SOURCE_DIR}/library/python/numwords.pyi\"")
  install(CODE "set(python_dir \"${NUMWORDS_PYTHON_DIR}\")
set(default_dirs \"^lib/python3\\\\.[0-9]+/(dist|site)-packages$\")
if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND python_dir MATCHES \"\${default_dirs}\")
  set(python_dir lib/python3/dist-packages)
endif()
file(INSTALL ${numwords_python_files} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${python_dir}\")"
    COMPONENT python3-numwords)
endif()

set(numwords_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/numwords)
install(EXPORT numwords_targets NAMESPACE numwords:: FILE numwordsTargets.cmake
  DESTINATION ${numwords_cmake_dir} COMPONENT libnumwords-dev)
configure_package_config_file(cmake/numwordsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/numwordsConfig.cmake INSTALL_DESTINATION ${numwords_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/numwordsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/numwordsConfig.cmake
  ${PROJECT_BINARY_DIR}/numwordsConfigVersion.cmake DESTINATION ${numwords_cmake_dir}
  COMPONENT libnumwords-dev)

# The .pc file is written at install time with the prefix installed into (`--prefix`, or /usr
# for the Debian package), so that pkg-config gives plain paths (-I/usr/include).
set(numwords_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(CODE "get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
set(PROJECT_VERSION \"${PROJECT_VERSION}\")
file(READ \"${PROJECT_SOURCE_DIR}/cmake/numwords.pc.in\" pc_text)
string(CONFIGURE \"\${pc_text}\" pc_text @ONLY)
set(pc_file \"\${prefix}/${numwords_pkgconfig_dir}/numwords.pc\")
message(STATUS \"Installing: \$ENV{DESTDIR}\${pc_file}\")
file(WRITE \"\$ENV{DESTDIR}\${pc_file}\" \"\${pc_text}\")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${pc_file}\")" COMPONENT libnumwords-dev)
