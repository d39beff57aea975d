# numwords as other people take it: installed into a prefix, found by CMake and by pkg-config,
# used from C99 and from Python, built as a subproject, and packaged as a .deb; the npm package
# packed and installed into a project of its own. Run with -P and CASE set to one of install,
# find_package, pkg_config, c99, python, subproject, static, deb or npm.
#
#   BUILD   the numwords build tree      OUT     a folder of this test's own
#   ROOT    the source tree              CXX     the C++ compiler
#   LIBDIR  the library folder under the prefix
#   DOS     ON when the build makes NUMWORDS.COM   CPACK   the cpack program
#   PYTHON  python3, and PYTHON_DIR the module's folder under the prefix (empty: no module)
#   WEB     the web build (scripts/build-web), NPM, NODE and TSC (TypeScript) its programs

set(prefix ${OUT}/prefix)
set(expected_words "one thousand, one\nnjë mijë e një\n")

# What the prefix must hold after `cmake --install`, and the .deb under /usr.
set(installed_files
  bin/numwords bin/numspell bin/numshot
  share/man/man1/numwords.1 share/man/man1/numspell.1 share/man/man1/numshot.1
  include/numwords/numwords.hpp include/numwords/numwords.h
  ${LIBDIR}/libnumwords.so.1 ${LIBDIR}/libnumwords.so
  ${LIBDIR}/cmake/numwords/numwordsConfig.cmake
  ${LIBDIR}/cmake/numwords/numwordsConfigVersion.cmake
  ${LIBDIR}/cmake/numwords/numwordsTargets.cmake
  ${LIBDIR}/pkgconfig/numwords.pc
  share/doc/numwords/LICENSE)
if(DOS)
  list(APPEND installed_files share/numwords/dos/NUMWORDS.COM)
endif()
# The source tree's own headers stay out of a consumer's include path.
set(uninstalled_files include/numwords/words include/numwords/core ${LIBDIR}/libnumwords_words.a)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${out}")
  endif()
endfunction()

# Runs a built consumer and holds its output to the words it must print.
function(check_consumer program)
  execute_process(COMMAND ${program} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected_words)
    message(FATAL_ERROR "${program} (status ${status}) printed\n${out}\ninstead of\n${expected_words}")
  endif()
endfunction()

function(configure_and_build source binary)
  file(REMOVE_RECURSE ${binary})
  run(${CMAKE_COMMAND} -S ${source} -B ${binary} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release ${ARGN})
  run(${CMAKE_COMMAND} --build ${binary} -j 4)
endfunction()

if(CASE STREQUAL "install")
  file(REMOVE_RECURSE ${prefix})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  foreach(file IN LISTS installed_files)
    if(NOT EXISTS ${prefix}/${file})
      message(SEND_ERROR "cmake --install left out ${file}")
    endif()
  endforeach()
  foreach(file IN LISTS uninstalled_files)
    if(EXISTS ${prefix}/${file})
      message(SEND_ERROR "cmake --install put ${file} under the prefix")
    endif()
  endforeach()
  execute_process(COMMAND ${prefix}/bin/numspell en 1001 OUTPUT_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "the installed numspell printed '${out}'")
  endif()
  if(PYTHON_DIR)
    file(GLOB module ${prefix}/${PYTHON_DIR}/numwords.cpython-*.so)
    if(NOT module)
      message(SEND_ERROR "cmake --install left out the Python module in ${PYTHON_DIR}")
    endif()
  endif()
  # The shared library names itself by its soname and shows the API alone.
  set(library ${prefix}/${LIBDIR}/libnumwords.so.1)
  execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "Library soname: \\[libnumwords\\.so\\.1\\]")
    message(SEND_ERROR "${library} has no soname libnumwords.so.1:\n${dynamic}")
  endif()
  execute_process(COMMAND nm -D --defined-only ${library} OUTPUT_VARIABLE symbols)
  string(REGEX MATCHALL "[^\n]+ [TDBRWVui] [^\n]+" exported "${symbols}")
  foreach(line IN LISTS exported)
    if(NOT line MATCHES " (numwords_spell|_ZN8numwords[0-9A-Za-z_]+)$")
      message(SEND_ERROR "${library} shows a symbol outside the API: ${line}")
    endif()
  endforeach()
  if(NOT symbols MATCHES " T numwords_spell\n")
    message(SEND_ERROR "${library} does not show numwords_spell")
  endif()

elseif(CASE STREQUAL "find_package")
  configure_and_build(${ROOT}/tests/package/find_package ${OUT}/find_package
    -DCMAKE_PREFIX_PATH=${prefix})
  check_consumer(${OUT}/find_package/consumer)

elseif(CASE STREQUAL "pkg_config")
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs numwords RESULT_VARIABLE status
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find numwords in ${prefix}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${OUT}/pkg_config)
  run(${CXX} -std=c++17 ${ROOT}/tests/package/consumer/main.cpp ${flags}
    -Wl,-rpath,${prefix}/${LIBDIR} -o ${OUT}/pkg_config/consumer)
  check_consumer(${OUT}/pkg_config/consumer)

elseif(CASE STREQUAL "c99")
  # Plain C99 with every warning, through pkg-config.
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs numwords OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${OUT}/c99)
  run(cc -std=c99 -Wall -Wextra -pedantic -Werror ${ROOT}/tests/package/c99/main.c ${flags}
    -Wl,-rpath,${prefix}/${LIBDIR} -o ${OUT}/c99/consumer)
  check_consumer(${OUT}/c99/consumer)

elseif(CASE STREQUAL "python")
  # The installed module, found on the prefix's Python path and nowhere else.
  set(ENV{PYTHONPATH} ${prefix}/${PYTHON_DIR})
  execute_process(COMMAND ${PYTHON} -c "import numwords; print(numwords.spell(1001, 'en'))"
    WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "one thousand, one\n")
    message(FATAL_ERROR "the installed Python module printed '${out}' (status ${status})")
  endif()
  run(${PYTHON} -m pytest -q -p no:cacheprovider ${ROOT}/tests/package/python/test_numwords.py)

elseif(CASE STREQUAL "subproject")
  # Neither GoogleTest nor Google Benchmark may be looked for: a consumer need not have them.
  configure_and_build(${ROOT}/tests/package/subproject ${OUT}/subproject
    -DNUMWORDS_SOURCE=${ROOT} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  check_consumer(${OUT}/subproject/consumer)
  if(NOT EXISTS ${OUT}/subproject/numwords/tools/numspell/numspell)
    message(SEND_ERROR "the subproject did not build numspell")
  endif()
  file(GLOB_RECURSE built LIST_DIRECTORIES false RELATIVE ${OUT}/subproject/numwords
    ${OUT}/subproject/numwords/*.COM ${OUT}/subproject/numwords/*_test
    ${OUT}/subproject/numwords/*_bench ${OUT}/subproject/numwords/CTestTestfile.cmake)
  if(built)
    message(SEND_ERROR "a subproject build holds what only numwords' own build needs: ${built}")
  endif()

elseif(CASE STREQUAL "static")
  # With BUILD_SHARED_LIBS off the library is an archive, linked into the consumer whole.
  set(binary ${OUT}/static)
  file(REMOVE_RECURSE ${binary})
  run(${CMAKE_COMMAND} -S ${ROOT}/tests/package/subproject -B ${binary}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DNUMWORDS_SOURCE=${ROOT}
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  run(${CMAKE_COMMAND} --build ${binary} -j 4 --target consumer)
  check_consumer(${binary}/consumer)
  if(NOT EXISTS ${binary}/numwords/library/libnumwords.a)
    message(SEND_ERROR "BUILD_SHARED_LIBS=OFF made no libnumwords.a")
  endif()
  execute_process(COMMAND readelf -d ${binary}/consumer OUTPUT_VARIABLE dynamic)
  if(dynamic MATCHES "libnumwords")
    message(SEND_ERROR "the consumer of the static library still needs the shared one")
  endif()

elseif(CASE STREQUAL "deb")
  file(REMOVE_RECURSE ${OUT}/deb)
  run(${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}/deb)
  file(GLOB deb ${OUT}/deb/numwords_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "cpack made no numwords_*.deb in ${OUT}/deb")
  endif()
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing)
  foreach(file IN LISTS installed_files)
    if(NOT listing MATCHES " \\./usr/${file}( -> [^\n]+)?\n")
      message(SEND_ERROR "the .deb lacks /usr/${file}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends)
  if(NOT depends MATCHES "libc6" OR NOT depends MATCHES "libstdc\\+\\+6")
    message(SEND_ERROR "the .deb's dependencies were not worked out: '${depends}'")
  endif()

elseif(CASE STREQUAL "npm")
  # The folder packed as npm packs it, installed from the tarball alone into a scratch project,
  # imported there by name by `node --test` and by `node -e`.
  set(scratch ${OUT}/npm)
  file(REMOVE_RECURSE ${scratch})
  file(MAKE_DIRECTORY ${scratch}/pack ${scratch}/project)
  set(ENV{npm_config_cache} ${scratch}/cache)
  run(${NPM} pack ${WEB}/npm --pack-destination ${scratch}/pack)
  file(GLOB tarball ${scratch}/pack/numwords-*.tgz)
  if(NOT tarball)
    message(FATAL_ERROR "npm pack made no numwords-*.tgz from ${WEB}/npm")
  endif()
  file(WRITE ${scratch}/project/package.json
    "{\"name\": \"consumer\", \"private\": true, \"type\": \"module\"}\n")
  file(COPY ${ROOT}/tests/package/npm/test.mjs ${ROOT}/tests/package/npm/consumer.ts
    DESTINATION ${scratch}/project)
  execute_process(COMMAND ${NPM} install --offline --no-audit --no-fund --ignore-scripts
    ${tarball} WORKING_DIRECTORY ${scratch}/project RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "npm install ${tarball} failed:\n${out}")
  endif()
  execute_process(COMMAND ${NODE} --input-type=module
    -e "import { spell } from 'numwords'; console.log(spell(1001, 'en'))"
    WORKING_DIRECTORY ${scratch}/project OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "node -e printed '${out}'")
  endif()
  execute_process(COMMAND ${NODE} --test test.mjs WORKING_DIRECTORY ${scratch}/project
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "node --test failed on the installed package:\n${out}")
  endif()
  execute_process(COMMAND ${TSC} --noEmit --strict --target es2022 --module nodenext
    --moduleResolution nodenext consumer.ts WORKING_DIRECTORY ${scratch}/project
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the package's types do not hold for a TypeScript consumer:\n${out}")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
