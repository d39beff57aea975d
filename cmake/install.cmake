# What `cmake --install` puts under the prefix: the three programs, NUMWORDS.COM, the
# manual pages, the library with its headers and the packages that let other builds find it
# (CMake's find_package and pkg-config), and the Python module. Each rule names the package
# its files go to: numwords (the programs), libnumwords1 (the shared library),
# libnumwords-dev (headers, the link, the CMake and pkg-config files), python3-numwords.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS numwords numspell numshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT numwords)
if(NUMWORDS_DOS)
  install(FILES ${NUMWORDS_COM} DESTINATION ${CMAKE_INSTALL_DATADIR}/numwords/dos
    COMPONENT numwords)
endif()
install(FILES ${PROJECT_BINARY_DIR}/man/numwords.1 ${PROJECT_BINARY_DIR}/man/numspell.1
  ${PROJECT_BINARY_DIR}/man/numshot.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT numwords)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT numwords)

# The public headers alone, as <numwords/numwords.hpp> and <numwords/numwords.h>: nothing of
# the source tree's own headers, whose names would meet a consumer's.
install(FILES library/include/numwords/numwords.hpp library/include/numwords/numwords.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numwords COMPONENT libnumwords-dev)

install(TARGETS numwords_library EXPORT numwords_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords1
    NAMELINK_COMPONENT libnumwords-dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords-dev)

if(TARGET numwords_python)
  install(TARGETS numwords_python LIBRARY DESTINATION ${NUMWORDS_PYTHON_DIR}
    COMPONENT python3-numwords)
  install(FILES library/python/numwords.pyi DESTINATION ${NUMWORDS_PYTHON_DIR}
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

# The .pc file finds the prefix from its own place, so the tree can be installed anywhere
# (`cmake --install --prefix`) and still be found.
set(numwords_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH numwords_pc_to_prefix /${numwords_pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" numwords_pc_to_prefix "${numwords_pc_to_prefix}")
configure_file(cmake/numwords.pc.in ${PROJECT_BINARY_DIR}/numwords.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/numwords.pc DESTINATION ${numwords_pkgconfig_dir}
  COMPONENT libnumwords-dev)
