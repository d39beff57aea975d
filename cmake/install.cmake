# What `cmake --install` puts under the prefix: the three programs, NUMWORDS.COM, the
# manual pages, the library with its headers and the packages that let other builds find it
# (CMake's find_package and pkg-config), and the Python module.
#
# Each rule names the Debian package it goes into (debian/*.install): `numwords` the
# programs, NUMWORDS.COM, the manual pages and the documents; `libnumwords2` the shared
# library; `libnumwords-dev` the headers, the library to link with and the CMake and pkg-config
# files; `python3-numwords` the Python module.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The programs and the Python module link the shared library and run from where they are
# installed, under any prefix: their run path goes from their folder to the library's. Not
# under /usr, where the library is in the system's own folder (and Debian asks for none).
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(numwords numspell numshot PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  if(TARGET numwords_python)
    # The module's folder is lib/python3.X/site-packages or lib/python3/dist-packages. Its run
    # path is set as it is installed (below), in room that its build tree's run path holds.
    set(module_rpath "$ORIGIN/../../../${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(numwords_python PROPERTIES INSTALL_RPATH "${module_rpath}"
      BUILD_RPATH "${module_rpath}")
  endif()
endif()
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
  ${NUMWORDS_GENERATED_DIR}/numwords/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numwords
  COMPONENT libnumwords-dev)

install(TARGETS numwords_library EXPORT numwords_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords2
    NAMELINK_COMPONENT libnumwords-dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libnumwords-dev)

# The Python module goes where the prefix's Python reads it, as that interpreter says at install
# time: the first of its folders under the prefix (Debian's folder for every Python 3 under
# /usr, its folder of local modules under /usr/local, the user's own site under ~/.local), or
# NUMWORDS_PYTHON_DIR when given. A prefix that Python does not read gets its site-packages,
# and the message names the PYTHONPATH to set.
if(TARGET numwords_python)
  set(numwords_python_files
    "\"$<TARGET_FILE:numwords_python>\" \"${PROJECT_SOURCE_DIR}/library/python/numwords.pyi\"")
  install(CODE "set(python_dir \"${NUMWORDS_PYTHON_DIR}\")
get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
if(NOT python_dir)
  execute_process(COMMAND \"${Python3_EXECUTABLE}\" \"${PROJECT_SOURCE_DIR}/cmake/python_dir.py\"
    \"\${prefix}\" OUTPUT_VARIABLE python_dir OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endif()
if(python_dir MATCHES \"^(.*) unread$\")
  set(python_dir \"\${CMAKE_MATCH_1}\")
  message(STATUS \"The Python module: set PYTHONPATH=\${prefix}/\${python_dir}, a folder the \"
    \"Python of ${Python3_EXECUTABLE} does not read\")
endif()
file(INSTALL ${numwords_python_files} DESTINATION \"\${prefix}/\${python_dir}\")
# Its run path as installed, in place of the build tree's.
set(module \"\$ENV{DESTDIR}\${prefix}/\${python_dir}/$<TARGET_FILE_NAME:numwords_python>\")
if(\"$<TARGET_PROPERTY:numwords_python,INSTALL_RPATH>\" STREQUAL \"\")
  file(RPATH_REMOVE FILE \"\${module}\")
else()
  file(RPATH_SET FILE \"\${module}\" NEW_RPATH \"$<TARGET_PROPERTY:numwords_python,INSTALL_RPATH>\")
endif()"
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

# The .pc file, written now and installed as it is. Its prefix is found from where the file
# lies (${pcfiledir}, the library folder's pkgconfig/), so the installed tree may be moved and
# `cmake --install --prefix` may choose another; under /usr it is /usr itself, as the system's
# own packages have it: pkg-config leaves the system's folders (-I/usr/include,
# -L/usr/lib/<multiarch>) out of its answer only when they are spelled plainly. A folder given
# as an absolute path stays as given. Outside /usr the dynamic linker does not look in the
# library folder: consumers get a run path there, as the programs do.
set(numwords_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(numwords_pc_prefix ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH pc_to_prefix /${numwords_pkgconfig_dir} /)
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(numwords_pc_prefix "\${pcfiledir}/${pc_to_prefix}")
endif()
set(numwords_pc_rpath)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(numwords_pc_rpath "-Wl,-rpath,\${libdir} ")
endif()
foreach(folder libdir includedir)
  string(TOUPPER ${folder} name)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${name}}")
    set(numwords_pc_${folder} "${CMAKE_INSTALL_${name}}")
  else()
    set(numwords_pc_${folder} "\${prefix}/${CMAKE_INSTALL_${name}}")
  endif()
endforeach()
configure_file(cmake/numwords.pc.in ${PROJECT_BINARY_DIR}/numwords.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/numwords.pc DESTINATION ${numwords_pkgconfig_dir}
  COMPONENT libnumwords-dev)

# Where the last install went, for the uninstall target (cmake/uninstall.cmake), which removes
# the files of install_manifest.txt and the folders of ours they leave empty: the prefix, and
# DESTDIR on its own line (the manifest leaves it out of its paths).
install(CODE "get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
file(WRITE \"${PROJECT_BINARY_DIR}/install_prefix.txt\" \"\${prefix}\\n\$ENV{DESTDIR}\\n\")")
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
  -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake VERBATIM)
