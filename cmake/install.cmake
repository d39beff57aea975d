# What `cmake --install` puts under the prefix: the three programs, NUMWORDS.COM, the
# manual pages, the translators as a library with their headers, and the packages that let other
# builds find that library (CMake's find_package and pkg-config).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS numwords numspell numshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NUMWORDS_DOS)
  install(FILES ${NUMWORDS_COM} DESTINATION ${CMAKE_INSTALL_DATADIR}/numwords/dos)
endif()
install(FILES ${PROJECT_BINARY_DIR}/man/numwords.1 ${PROJECT_BINARY_DIR}/man/numspell.1
  ${PROJECT_BINARY_DIR}/man/numshot.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The headers keep their folders under include/numwords, the include path of the package:
# words.h includes "core/text.h" as it does in the source tree.
set(numwords_include_root ${CMAKE_INSTALL_INCLUDEDIR}/numwords)
install(FILES words/words.h DESTINATION ${numwords_include_root}/words)
install(FILES core/text.h core/cp437.h DESTINATION ${numwords_include_root}/core)

install(TARGETS numwords_words numwords_core EXPORT numwords_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

set(numwords_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/numwords)
install(EXPORT numwords_targets NAMESPACE numwords:: FILE numwordsTargets.cmake
  DESTINATION ${numwords_cmake_dir})
configure_package_config_file(cmake/numwordsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/numwordsConfig.cmake INSTALL_DESTINATION ${numwords_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/numwordsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/numwordsConfig.cmake
  ${PROJECT_BINARY_DIR}/numwordsConfigVersion.cmake DESTINATION ${numwords_cmake_dir})

# The .pc file finds the prefix from its own place, so the tree can be installed anywhere
# (`cmake --install --prefix`) and still be found.
set(numwords_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH numwords_pc_to_prefix /${numwords_pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" numwords_pc_to_prefix "${numwords_pc_to_prefix}")
configure_file(cmake/numwords.pc.in ${PROJECT_BINARY_DIR}/numwords.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/numwords.pc DESTINATION ${numwords_pkgconfig_dir})
