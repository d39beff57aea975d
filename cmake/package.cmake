# The Debian packages of numwords, made by `cpack -G DEB` in a build tree, one for each
# component of the install rules (cmake/install.cmake):
#
#   numwords          the programs, NUMWORDS.COM, the manual pages
#   libnumwords1      the shared library
#   libnumwords-dev   the headers, the library to link with, the CMake and pkg-config files
#   python3-numwords  the Python module, when it is built
#
# Each holds what Debian asks of a package: a machine-readable copyright file and
# changelog.Debian.gz under /usr/share/doc/PACKAGE. The dependencies on other packages are
# worked out by dpkg-shlibdeps; lintian checks the result (tests/package/).
set(NUMWORDS_PACKAGE_CONTACT "the numwords authors <numwords@example.org>" CACHE STRING
  "Maintainer of the Debian package, \"Name <e-mail>\"")

set(CPACK_PACKAGE_NAME numwords)
set(CPACK_PACKAGE_VENDOR "the numwords authors")
set(CPACK_PACKAGE_CONTACT "${NUMWORDS_PACKAGE_CONTACT}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(numwords_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# The description of each package: its synopsis, then the paragraphs that say what it holds.
set(numwords_library_about
  "The translators of numwords as a library: whole numbers written out in words,\n"
  "in Albanian, English, French and Italian.\n"
  "\n")
set(CPACK_DEBIAN_NUMWORDS_PACKAGE_NAME numwords)
set(CPACK_DEBIAN_NUMWORDS_PACKAGE_SECTION utils)
string(CONCAT CPACK_DEBIAN_NUMWORDS_DESCRIPTION
  "whole numbers written out in words, on an emulated PC screen\n"
  "numwords writes whole numbers from 0 to 2147483647 out in words, in Albanian,\n"
  "English, French and Italian. It is a PC program: a text-mode menu picks the\n"
  "language, and a graphics screen reads numbers and shows their words. It runs\n"
  "in any terminal over an emulated VGA PC, with the PC's own pixels where the\n"
  "terminal shows sixel or kitty images. Its wording is the program's own, as it\n"
  "always was, spellings included.\n"
  "\n"
  "numspell writes numbers out in words from its command line or standard input,\n"
  "one line each; numshot makes PNG pictures of the program's screens from a\n"
  "script of keys. NUMWORDS.COM is the same program for DOS, on a 386 or later.")

set(CPACK_DEBIAN_LIBNUMWORDS1_PACKAGE_NAME libnumwords1)
set(CPACK_DEBIAN_LIBNUMWORDS1_PACKAGE_SECTION libs)
string(CONCAT CPACK_DEBIAN_LIBNUMWORDS1_DESCRIPTION
  "whole numbers written out in words - shared library\n" ${numwords_library_about}
  "This package holds the shared library, for programs in C, C++ or any language\n"
  "that calls C.")

set(CPACK_DEBIAN_LIBNUMWORDS-DEV_PACKAGE_NAME libnumwords-dev)
set(CPACK_DEBIAN_LIBNUMWORDS-DEV_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_DEBIAN_LIBNUMWORDS-DEV_DESCRIPTION
  "whole numbers written out in words - development files\n" ${numwords_library_about}
  "This package holds what programs built against the library need: the headers,\n"
  "the library to link with, and the files that CMake's find_package(numwords)\n"
  "and pkg-config's numwords module read.")

set(CPACK_DEBIAN_PYTHON3-NUMWORDS_PACKAGE_NAME python3-numwords)
set(CPACK_DEBIAN_PYTHON3-NUMWORDS_PACKAGE_SECTION python)
string(CONCAT CPACK_DEBIAN_PYTHON3-NUMWORDS_DESCRIPTION
  "whole numbers written out in words - Python 3 module\n" ${numwords_library_about}
  "This package holds the Python 3 module numwords.")

# The packages made are the components that install rules name; the development files need the
# shared library of the same version, where there is one.
get_cmake_property(numwords_components COMPONENTS)
set(numwords_packages numwords libnumwords1 libnumwords-dev python3-numwords)
set(CPACK_COMPONENTS_ALL)
foreach(component IN LISTS numwords_components)
  if(component IN_LIST numwords_packages)
    list(APPEND CPACK_COMPONENTS_ALL ${component})
  else()
    message(WARNING "install rules of component '${component}' are in no Debian package")
  endif()
endforeach()
if(libnumwords1 IN_LIST CPACK_COMPONENTS_ALL)
  set(CPACK_COMPONENT_LIBNUMWORDS-DEV_DEPENDS libnumwords1)
endif()
# The Python module is built for one version of Python 3 (its ABI is in its name), as Debian's
# ${python3:Depends} says.
if(python3-numwords IN_LIST CPACK_COMPONENTS_ALL)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(numwords_python ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
  math(EXPR numwords_python_next "${Python3_VERSION_MINOR} + 1")
  set(numwords_python_next ${Python3_VERSION_MAJOR}.${numwords_python_next})
  set(CPACK_DEBIAN_PYTHON3-NUMWORDS_PACKAGE_DEPENDS
    "python3 (>= ${numwords_python}~), python3 (<< ${numwords_python_next})")
endif()
# The shared library's package gets Debian's ldconfig trigger
# (cmake/debian/ldconfig_trigger.cmake).
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/ldconfig_trigger.cmake)

# Debian's documents of each package, only in the packages (EXCLUDE_FROM_ALL keeps them out of
# a plain `cmake --install`).
set(numwords_debian_dir ${PROJECT_BINARY_DIR}/debian)
configure_file(cmake/debian/copyright.in ${numwords_debian_dir}/copyright @ONLY)
configure_file(cmake/debian/changelog.in ${numwords_debian_dir}/changelog @ONLY)
execute_process(COMMAND ${GZIP} -9nc ${numwords_debian_dir}/changelog
  OUTPUT_FILE ${numwords_debian_dir}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN LISTS CPACK_COMPONENTS_ALL)
  install(FILES ${numwords_debian_dir}/copyright ${numwords_debian_dir}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${package} EXCLUDE_FROM_ALL)
  # What lintian says that is as meant, and why.
  set(overrides "# Made by CPack for the users of this source tree, not uploaded to Debian's\n"
    "# archive: there is no ITP bug for the first changelog entry to close.\n"
    "initial-upload-closes-no-bugs\n")
  if(NOT package STREQUAL "libnumwords-dev")
    list(APPEND overrides "# The program's own wording, kept as it always was (README.md,\n"
      "# numwords, \"The program's own\"). The standard wording is spelt as dictionaries spell\n"
      "# it.\n"
      "spelling-error-in-binary fourty forty [*]\n")
  endif()
  string(CONCAT overrides ${overrides})
  file(WRITE ${numwords_debian_dir}/${package}.lintian-overrides "${overrides}")
  install(FILES ${numwords_debian_dir}/${package}.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
    COMPONENT ${package} EXCLUDE_FROM_ALL)
endforeach()

# Last in each package: its files stripped as dh_strip strips them.
foreach(package IN LISTS CPACK_COMPONENTS_ALL)
  install(CODE "set(NUMWORDS_STRIP \"${CMAKE_STRIP}\")" COMPONENT ${package})
  install(SCRIPT cmake/strip_installed.cmake COMPONENT ${package})
endforeach()

# A source package (make package_source) holds the sources only, not build trees.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/build-")
include(CPack)
