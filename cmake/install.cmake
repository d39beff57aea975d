# What `cmake --install` puts under the prefix: the three programs, NUMWORDS.COM, the
# manual pages, the translators as a library with their headers, and the packages that let other
# builds find that library (CMake's find_package and pkg-config).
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

# The headers keep their folders under include/numwords, the include path of the package:
# words.h includes "core/text.h" as it does in the source tree.
set(numwords_include_root ${CMAKE_INSTALL_INCLUDEDIR}/numwords)
install(FILES words/words.h DESTINATION ${numwords_include_root}/words COMPONENT libnumwords-dev)
install(FILES core/text.h core/cp437.h DESTINATION ${numwords_include_root}/core
  COMPONENT libnumwords-dev)

install(TARGETS numwords_words numwords_core EXPORT numwords_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords-dev)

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
# for the Debian package), so that pkg-config gives plain paths: -I/usr/include/numwords.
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
