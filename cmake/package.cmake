# The Debian package of numwords, made by `cpack -G DEB` in a build tree. Its dependencies are
# worked out from the programs by dpkg-shlibdeps.
set(NUMWORDS_PACKAGE_CONTACT "the numwords authors <numwords@example.org>" CACHE STRING
  "Maintainer of the Debian package, \"Name <e-mail>\"")

set(CPACK_PACKAGE_NAME numwords)
set(CPACK_PACKAGE_VENDOR "the numwords authors")
set(CPACK_PACKAGE_CONTACT "${NUMWORDS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "whole numbers written out in words in Albanian, English, French and Italian")
set(CPACK_PACKAGE_DESCRIPTION
  "numwords is a PC program that reads whole numbers from 0 to 2147483647 and shows them in\
 words, drawn in a terminal over an emulated PC screen; NUMWORDS.COM is the same program for\
 DOS. numspell writes numbers out in words from the command line or standard input, numshot\
 makes PNG pictures of the screens from a script of keys, and the translators come as a\
 shared library for C and C++ (libnumwords.so.1, with a CMake and a pkg-config package) and\
 a Python module.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A source package (make package_source) holds the sources only, not build trees.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/build-")
include(CPack)
