# NUMWORDS.COM and the DOS test builds: a tree of their own under dos/, configured with the
# 16-bit toolchain (dos16-toolchain.cmake) and built with this one every time, by CMake's own
# rules there: what changed is rebuilt, in parallel with the rest. Its programs:
#   NUMWORDS_COM              dos/tools/numwords_com/NUMWORDS.COM
#   NUMWORDS_DOS_TESTS_DIR    dos/tests/dos: FEED.COM, DUMP.COM, START.COM, HOLD.COM, OLDCPU.COM,
#                             SCROLL.COM
#   NUMWORDS_BENCH_COM        dos/bench/dos/BENCH.COM, with the benchmarks
include(ExternalProject)
include(${PROJECT_SOURCE_DIR}/cmake/contact_lines.cmake) # the settings handed on
set(NUMWORDS_DOS_DIR ${PROJECT_BINARY_DIR}/dos)
set(NUMWORDS_COM ${NUMWORDS_DOS_DIR}/tools/numwords_com/NUMWORDS.COM)
set(NUMWORDS_DOS_TESTS_DIR ${NUMWORDS_DOS_DIR}/tests/dos)
set(dos_products ${NUMWORDS_COM})
if(NUMWORDS_TESTS)
  foreach(name FEED DUMP START HOLD OLDCPU SCROLL)
    list(APPEND dos_products ${NUMWORDS_DOS_TESTS_DIR}/${name}.COM)
  endforeach()
endif()
set(NUMWORDS_BENCH_COM ${NUMWORDS_DOS_DIR}/bench/dos/BENCH.COM)
if(NUMWORDS_BENCH)
  list(APPEND dos_products ${NUMWORDS_BENCH_COM})
endif()
# The tree is configured with none of the environment's compiler flags: those of dpkg-buildflags
# (a Debian build) are for hosted code, and a stack protector or CET in real-mode code would not
# link or not run on a 386.
ExternalProject_Add(numwords_dos
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=CPPFLAGS --unset=CFLAGS
    --unset=LDFLAGS --unset=ASFLAGS ${CMAKE_COMMAND}
  BINARY_DIR ${NUMWORDS_DOS_DIR}
  PREFIX ${PROJECT_BINARY_DIR}/dos-steps
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/dos16-toolchain.cmake
  # Small code, whatever this tree's build type (the DOS tree's default, said here for it).
  CMAKE_CACHE_ARGS
    -DCMAKE_BUILD_TYPE:STRING=MinSizeRel
    -DNUMWORDS_TESTS:BOOL=${NUMWORDS_TESTS}
    -DNUMWORDS_BENCH:BOOL=${NUMWORDS_BENCH}
    -DNUMWORDS_CONTACT_NAME:STRING=${NUMWORDS_CONTACT_NAME}
    -DNUMWORDS_CONTACT_STREET:STRING=${NUMWORDS_CONTACT_STREET}
    -DNUMWORDS_CONTACT_CITY:STRING=${NUMWORDS_CONTACT_CITY}
    -DNUMWORDS_CONTACT_EMAIL:STRING=${NUMWORDS_CONTACT_EMAIL}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${dos_products})
