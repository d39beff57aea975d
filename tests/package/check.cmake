# numwords as other people take it: installed into a prefix, found by CMake and by pkg-config,
# used from C99 and from Python, built as a subproject, and packaged as Debian packages,
# which lintian checks and which are unpacked and used as installed; the npm package packed and
# installed into a project of its own. Run with -P and CASE set to one of install,
# find_package, pkg_config, c99, python, home, wheel, configure, subproject, static, deb, lintian, hardening,
# deb_use or npm.
#
#   BUILD   the numwords build tree      OUT     a folder of this test's own
#   ROOT    the source tree              CXX     the C++ compiler
#   LIBDIR  the library folder under the prefix (lib/x86_64-linux-gnu on Debian)
#   DOS     ON when the build makes NUMWORDS.COM
#   LINTIAN, READELF   those programs
#   PYTHON  python3, and MODULE ON when the build makes the Python module
#   WEB     the web build (scripts/build-web), NPM, NODE and TSC (TypeScript) its programs

cmake_policy(VERSION 3.22)

set(prefix ${OUT}/prefix)
set(debs ${OUT}/deb)           # the packages dpkg-buildpackage makes
set(deb_root ${OUT}/deb-root)  # all of them unpacked, as installed under /
set(expected_words "one thousand, one\nnjë mijë e një\n")

# What the prefix holds after `cmake --install`, by the package that holds it under /usr.
set(numwords_files
  bin/numwords bin/numspell bin/numshot
  share/man/man1/numwords.1.gz share/man/man1/numspell.1.gz share/man/man1/numshot.1.gz)
if(DOS)
  list(APPEND numwords_files share/numwords/dos/NUMWORDS.COM)
endif()
set(library_files ${LIBDIR}/libnumwords.so.2)
set(dev_files
  include/numwords/numwords.hpp include/numwords/numwords.h
  ${LIBDIR}/libnumwords.so
  ${LIBDIR}/cmake/numwords/numwordsConfig.cmake
  ${LIBDIR}/cmake/numwords/numwordsConfigVersion.cmake
  ${LIBDIR}/cmake/numwords/numwordsTargets.cmake
  ${LIBDIR}/pkgconfig/numwords.pc)
# Debian's documents, in each package and only there.
set(debian_documents copyright changelog.gz)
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

# The folder where the install puts the Python module under `prefix`: that interpreter's own.
function(python_dir prefix out)
  execute_process(COMMAND ${PYTHON} ${ROOT}/cmake/python_dir.py ${prefix}
    OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE " unread$" "" dir "${dir}")
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Imports the Python module as the environment finds it and holds its words.
function(check_python_module what)
  execute_process(COMMAND ${PYTHON} -c "import numwords; print(numwords.spell(1001, 'en'))"
    WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "${what} printed '${out}' (status ${status})")
  endif()
endfunction()

function(configure_and_build source binary)
  file(REMOVE_RECURSE ${binary})
  run(${CMAKE_COMMAND} -S ${source} -B ${binary} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release ${ARGN})
  run(${CMAKE_COMMAND} --build ${binary} -j 4)
endfunction()

# The flags `pkg-config --cflags --libs numwords` gives, with the environment set before.
function(pkg_config_flags out)
  execute_process(COMMAND pkg-config --cflags --libs numwords RESULT_VARIABLE status
    OUTPUT_VARIABLE flags ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find numwords: ${errors}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Each -I and -L path of `flags` must lead to a folder under `root`; with PLAIN, spelled as a
# plain absolute path there: no "..", no ".".
function(check_paths flags root)
  cmake_parse_arguments(PARSE_ARGV 2 check PLAIN "" "")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-[IL](.*)$")
      set(path ${CMAKE_MATCH_1})
      cmake_path(NORMAL_PATH path OUTPUT_VARIABLE normal)
      string(REGEX REPLACE "/$" "" normal "${normal}")
      if(NOT normal MATCHES "^${root}(/|$)" OR NOT IS_DIRECTORY ${normal})
        message(SEND_ERROR "pkg-config gives '${flag}', no folder under ${root}")
      elseif(check_PLAIN AND NOT path STREQUAL normal)
        message(SEND_ERROR "pkg-config gives '${flag}', not a plain path under ${root}")
      endif()
    endif()
  endforeach()
endfunction()

# Builds the consumer with `flags` into `binary` and holds its output.
function(build_with_flags binary)
  file(MAKE_DIRECTORY ${binary})
  run(${CXX} -std=c++17 ${ROOT}/tests/package/consumer/main.cpp ${ARGN} -o ${binary}/consumer)
  check_consumer(${binary}/consumer)
endfunction()

# The .deb of package `name` in ${debs}, into `out`.
function(find_deb name out)
  file(GLOB deb ${debs}/${name}_*.deb)
  set(${out} ${deb} PARENT_SCOPE)
endfunction()

# `deb`'s list of files, one "./usr/..." path a line.
function(deb_listing deb out)
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "[^\n]* \\./" "./" listing "${listing}")
  string(REGEX REPLACE " -> [^\n]*" "" listing "${listing}")
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

function(expect_in_deb deb listing)
  foreach(file IN LISTS ARGN)
    if(NOT listing MATCHES "(^|\n)\\./usr/${file}\n")
      get_filename_component(name ${deb} NAME)
      message(SEND_ERROR "${name} lacks /usr/${file}")
    endif()
  endforeach()
endfunction()

if(CASE STREQUAL "install")
  file(REMOVE_RECURSE ${prefix})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
  foreach(file IN LISTS numwords_files library_files dev_files ITEMS share/doc/numwords/LICENSE)
    if(NOT EXISTS ${prefix}/${file})
      message(SEND_ERROR "cmake --install left out ${file}")
    endif()
  endforeach()
  foreach(file IN LISTS uninstalled_files)
    if(EXISTS ${prefix}/${file})
      message(SEND_ERROR "cmake --install put ${file} under the prefix")
    endif()
  endforeach()
  file(GLOB_RECURSE debian_only ${prefix}/share/doc/*/copyright ${prefix}/share/lintian/*)
  if(debian_only)
    message(SEND_ERROR "a plain install holds the Debian packages' own files: ${debian_only}")
  endif()
  execute_process(COMMAND ${prefix}/bin/numspell en 1001 OUTPUT_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "the installed numspell printed '${out}'")
  endif()
  if(MODULE)
    python_dir(${prefix} python_dir)
    file(GLOB module ${prefix}/${python_dir}/numwords.cpython-*.so)
    if(NOT module)
      message(SEND_ERROR "cmake --install left out the Python module in ${python_dir}")
    endif()
  endif()
  # The shared library names itself by its soname and shows the API alone.
  set(library ${prefix}/${LIBDIR}/libnumwords.so.2)
  execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "Library soname: \\[libnumwords\\.so\\.2\\]")
    message(SEND_ERROR "${library} has no soname libnumwords.so.2:\n${dynamic}")
  endif()
  execute_process(COMMAND nm -D --defined-only ${library} OUTPUT_VARIABLE symbols)
  string(REGEX MATCHALL "[^\n]+ [TDBRWVui] [^\n]+" exported "${symbols}")
  foreach(line IN LISTS exported)
    # The API's symbols in NUMWORDS_2, the translators' entry points of the programs' own in
    # NUMWORDS_PRIVATE_2 (library/numwords.map).
    if(NOT line MATCHES " (numwords_[a-z_]+|_ZN8numwords2v2[0-9A-Za-z_]+)@@NUMWORDS_2$" AND
       NOT line MATCHES " (words_languages|_Z[0-9]+[a-z_]+_words[a-z_]*[0-9A-Za-z_]+|_Z[0-9]+spellout_[0-9A-Za-z_]+)@@NUMWORDS_PRIVATE_2$"
       AND NOT line MATCHES " A NUMWORDS_(PRIVATE_)?2$")
      message(SEND_ERROR "${library} shows a symbol outside the API: ${line}")
    endif()
  endforeach()
  if(NOT symbols MATCHES " T numwords_spell@@NUMWORDS_2\n" OR
     NOT symbols MATCHES " T numwords_version@@NUMWORDS_2\n")
    message(SEND_ERROR "${library} does not show numwords_spell and numwords_version")
  endif()
  # Installed into one prefix and moved to another, the tree still works: pkg-config's flags
  # lead into the new place, a consumer built with them runs from there, and so do the programs.
  set(relocated ${OUT}/relocated)
  file(REMOVE_RECURSE ${relocated})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${relocated}/first)
  file(RENAME ${relocated}/first ${relocated}/moved)
  set(ENV{PKG_CONFIG_PATH} ${relocated}/moved/${LIBDIR}/pkgconfig)
  pkg_config_flags(flags)
  check_paths("${flags}" ${relocated}/moved)
  build_with_flags(${relocated}/consumer ${flags})
  execute_process(COMMAND ${relocated}/moved/bin/numspell en 1001 OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "numspell moved with its tree printed '${out}'")
  endif()
  file(REMOVE_RECURSE ${relocated})

elseif(CASE STREQUAL "find_package")
  configure_and_build(${ROOT}/tests/package/find_package ${OUT}/find_package
    -DCMAKE_PREFIX_PATH=${prefix})
  check_consumer(${OUT}/find_package/consumer)

elseif(CASE STREQUAL "pkg_config")
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  pkg_config_flags(flags)
  check_paths("${flags}" ${prefix})
  build_with_flags(${OUT}/pkg_config ${flags})

elseif(CASE STREQUAL "c99")
  # Plain C99 with every warning, through pkg-config.
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs numwords OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  file(MAKE_DIRECTORY ${OUT}/c99)
  run(cc -std=c99 -Wall -Wextra -pedantic -Werror ${ROOT}/tests/package/c99/main.c ${flags}
    -o ${OUT}/c99/consumer)
  check_consumer(${OUT}/c99/consumer)

elseif(CASE STREQUAL "python")
  # The installed module, found on the prefix's Python path and nowhere else.
  python_dir(${prefix} python_dir)
  set(ENV{PYTHONPATH} ${prefix}/${python_dir})
  check_python_module("the installed Python module")
  run(${PYTHON} -m pytest -q -p no:cacheprovider ${ROOT}/tests/package/python/test_numwords.py)

elseif(CASE STREQUAL "home")
  # Installed under a home's ~/.local as its owner would, then used with no setting at all: the
  # system's Python imports the module from the user's site, the programs run, a pkg-config
  # consumer runs; then the uninstall target takes every file and every folder of ours away.
  set(home ${OUT}/home)
  set(local ${home}/.local)
  file(REMOVE_RECURSE ${home})
  file(MAKE_DIRECTORY ${home})
  set(ENV{HOME} ${home})
  unset(ENV{PYTHONPATH})
  unset(ENV{PYTHONUSERBASE})
  unset(ENV{LD_LIBRARY_PATH})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${local})
  execute_process(COMMAND ${local}/bin/numspell en 1001 OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "numspell under ~/.local printed '${out}'")
  endif()
  if(MODULE)
    check_python_module("the Python module under ~/.local")
  endif()
  set(ENV{PKG_CONFIG_PATH} ${local}/${LIBDIR}/pkgconfig)
  pkg_config_flags(flags)
  build_with_flags(${OUT}/home_consumer ${flags})
  run(${CMAKE_COMMAND} --build ${BUILD} --target uninstall)
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${local}/*)
  list(FILTER left INCLUDE REGEX "/numwords[^/]*$")
  file(GLOB_RECURSE files ${local}/*)
  if(left OR files)
    message(SEND_ERROR "the uninstall target left under ~/.local: ${left} ${files}")
  endif()
  # Installed with DESTDIR, uninstalled from there alone: the prefix itself keeps its own file.
  file(WRITE ${local}/bin/numspell "not numwords' own")
  set(ENV{DESTDIR} ${OUT}/staging)
  file(REMOVE_RECURSE ${OUT}/staging)
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${local})
  run(${CMAKE_COMMAND} --build ${BUILD} --target uninstall)
  unset(ENV{DESTDIR})
  file(READ ${local}/bin/numspell mine)
  file(GLOB_RECURSE staged ${OUT}/staging/*)
  if(NOT mine STREQUAL "not numwords' own" OR staged)
    message(SEND_ERROR "the uninstall of a DESTDIR install took '${mine}', left ${staged}")
  endif()
  file(REMOVE_RECURSE ${home} ${OUT}/staging)

elseif(CASE STREQUAL "wheel")
  # The Python module as Python users install it, offline with Debian's setuptools, pip, build
  # and wheel: a wheel of the project's version built from the source tree, installed into a
  # fresh virtual environment; and `pip install --no-build-isolation` of the tree into another.
  # Both import and spell from a folder outside the tree.
  set(scratch ${OUT}/wheel)
  file(REMOVE_RECURSE ${scratch})
  file(MAKE_DIRECTORY ${scratch})
  set(ENV{NUMWORDS_PYTHON_BUILD} ${scratch}/build)
  set(ENV{PIP_NO_INDEX} 1)
  set(ENV{PIP_DISABLE_PIP_VERSION_CHECK} 1)
  unset(ENV{PYTHONPATH})
  run(${PYTHON} -m build --no-isolation --wheel --outdir ${scratch}/dist ${ROOT})
  file(READ ${ROOT}/CMakeLists.txt project)
  string(REGEX MATCH "project\\(numwords VERSION ([0-9.]+)" version "${project}")
  file(GLOB wheel ${scratch}/dist/numwords-${CMAKE_MATCH_1}-*.whl)
  if(NOT wheel)
    file(GLOB made ${scratch}/dist/*)
    message(FATAL_ERROR "no wheel of version ${CMAKE_MATCH_1}, but: ${made}")
  endif()
  set(script "import numwords; print(numwords.__version__, numwords.spell(42, 'en', 'standard'))")
  set(expected "${CMAKE_MATCH_1} forty-two\n")
  run(${PYTHON} -m venv ${scratch}/fresh)
  run(${scratch}/fresh/bin/pip install -q ${wheel})
  run(${PYTHON} -m venv ${scratch}/source)
  set(ENV{NUMWORDS_PYTHON_BUILD} ${scratch}/build-pip)
  run(${scratch}/source/bin/pip install -q --no-build-isolation ${ROOT})
  foreach(venv fresh source)
    execute_process(COMMAND ${scratch}/${venv}/bin/python -c "${script}"
      WORKING_DIRECTORY ${scratch} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT out STREQUAL expected)
      message(SEND_ERROR "the module in the ${venv} venv printed '${out}' (status ${status})")
    endif()
  endforeach()

elseif(CASE STREQUAL "configure")
  # The tree configured as scripts/run and scripts/screens configure it (the release preset's
  # settings, without tests and benchmarks) says nothing of settings it did not use, nor any
  # other warning. With a virtual environment's python3 first on PATH (one that sees the
  # system's modules, as a user makes it for the module's tests), the module is built for that
  # Python.
  set(binary ${OUT}/configure)
  set(venv ${OUT}/configure-venv)
  file(REMOVE_RECURSE ${binary} ${venv})
  set(path_before "$ENV{PATH}")
  if(MODULE)
    run(${PYTHON} -m venv --system-site-packages --without-pip ${venv})
    set(ENV{PATH} "${venv}/bin:$ENV{PATH}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${ROOT} -B ${binary} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=Release -DNUMWORDS_HEAVY_TESTS=ON -DNUMWORDS_TESTS=OFF
    -DNUMWORDS_BENCH=OFF RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  set(ENV{PATH} "${path_before}")
  if(NOT status EQUAL 0 OR errors MATCHES "CMake (Warning|Error)")
    message(SEND_ERROR "the configure (status ${status}) said:\n${errors}")
  endif()
  if(MODULE)
    # FindPython keeps the interpreter it found as _Python3_EXECUTABLE.
    file(STRINGS ${binary}/CMakeCache.txt python REGEX "^_Python3_EXECUTABLE:")
    if(NOT python MATCHES "^_Python3_EXECUTABLE:[A-Z]+=${venv}/bin/python3[.0-9]*$")
      message(SEND_ERROR "with ${venv}/bin first on PATH the configure took '${python}'")
    endif()
    # The install asks that Python where the module goes.
    file(READ ${binary}/cmake_install.cmake install_script)
    string(FIND "${install_script}" "execute_process(COMMAND \"${venv}/bin/python3" asked)
    if(asked EQUAL -1)
      message(SEND_ERROR "the install does not ask ${venv}'s Python where the module goes")
    endif()
  endif()
  file(REMOVE_RECURSE ${binary} ${venv})

elseif(CASE STREQUAL "subproject")
  # Neither GoogleTest nor Google Benchmark may be looked for: a consumer need not have them.
  # The consumer's BUILD_SHARED_LIBS makes the library shared (the static case leaves it off).
  configure_and_build(${ROOT}/tests/package/subproject ${OUT}/subproject
    -DNUMWORDS_SOURCE=${ROOT} -DBUILD_SHARED_LIBS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  check_consumer(${OUT}/subproject/consumer)
  execute_process(COMMAND readelf -d ${OUT}/subproject/consumer OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "NEEDED[^\n]*\\[libnumwords\\.so\\.2\\]")
    message(SEND_ERROR "with BUILD_SHARED_LIBS on the consumer does not take libnumwords.so.2")
  endif()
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
  # With BUILD_SHARED_LIBS off (as it is where a consumer says nothing) the library is an
  # archive, linked into the consumer whole.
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
  # The source package as Debian's builders take it: the tree's files (those git keeps, or all
  # but the build trees) copied out, and `dpkg-buildpackage -us -uc -b` run there.
  file(REMOVE_RECURSE ${debs} ${deb_root})
  set(source ${debs}/numwords)
  file(MAKE_DIRECTORY ${source})
  execute_process(COMMAND git -C ${ROOT} rev-parse --show-toplevel RESULT_VARIABLE no_git
    OUTPUT_QUIET ERROR_QUIET)
  if(no_git)
    run(tar -C ${ROOT} --exclude=./build --exclude=./build-* --exclude=./.git -cf ${debs}/source.tar .)
  else()
    run(bash -c "cd \"$0\" && git ls-files -z --cached --others --exclude-standard |
      tar --null --ignore-failed-read -T - -cf \"$1\"" ${ROOT} ${debs}/source.tar)
  endif()
  run(tar -C ${source} -xf ${debs}/source.tar)
  execute_process(COMMAND dpkg-buildpackage -us -uc -b -j4 WORKING_DIRECTORY ${source}
    RESULT_VARIABLE status OUTPUT_FILE ${debs}/build.log ERROR_FILE ${debs}/build.log)
  if(NOT status EQUAL 0)
    file(READ ${debs}/build.log log)
    string(LENGTH "${log}" length)
    math(EXPR from "${length} - 6000")
    if(from LESS 0)
      set(from 0)
    endif()
    string(SUBSTRING "${log}" ${from} -1 log)
    message(FATAL_ERROR "dpkg-buildpackage failed (${status}), ${debs}/build.log ends:\n${log}")
  endif()
  # What the build left in the tree is all ignored by git, as a build in a clone leaves it.
  if(NOT no_git)
    execute_process(COMMAND tar -tf ${debs}/source.tar OUTPUT_VARIABLE copied)
    string(REGEX REPLACE "(^|\n)\\./" "\\1" copied "${copied}")
    string(REPLACE "\n" ";" copied "${copied}")
    file(GLOB_RECURSE after RELATIVE ${source} ${source}/*)
    list(REMOVE_ITEM after ${copied})
    if(after)
      string(REPLACE ";" "\n" paths "${after}")
      file(WRITE ${debs}/left.txt "${paths}\n")
      execute_process(COMMAND git -C ${ROOT} check-ignore --no-index --stdin --verbose
        --non-matching INPUT_FILE ${debs}/left.txt OUTPUT_VARIABLE checked)
      string(REGEX MATCHALL "(^|\n)::\t[^\n]+" left "${checked}")
      if(left)
        message(SEND_ERROR "dpkg-buildpackage leaves files git would take in: ${left}")
      endif()
    endif()
  endif()
  file(REMOVE_RECURSE ${source} ${debs}/source.tar)
  find_deb(numwords numwords_deb)
  find_deb(libnumwords-dev dev_deb)
  find_deb(libnumwords2 library_deb)
  find_deb(python3-numwords python_deb)
  if(NOT numwords_deb OR NOT dev_deb OR NOT library_deb OR NOT python_deb)
    file(GLOB made ${debs}/*.deb)
    message(FATAL_ERROR "dpkg-buildpackage made not the four packages, but: ${made}")
  endif()
  deb_listing(${numwords_deb} numwords_listing)
  expect_in_deb(${numwords_deb} "${numwords_listing}" ${numwords_files}
    share/doc/numwords/README.md.gz)
  deb_listing(${dev_deb} dev_listing)
  expect_in_deb(${dev_deb} "${dev_listing}" ${dev_files} include/numwords/version.h)
  deb_listing(${library_deb} library_listing)
  expect_in_deb(${library_deb} "${library_listing}" ${library_files})
  # The fields of each package.
  execute_process(COMMAND dpkg-deb -f ${numwords_deb} Depends Version Source Homepage
    OUTPUT_VARIABLE fields)
  if(NOT fields MATCHES "libc6" OR NOT fields MATCHES "libstdc\\+\\+6" OR
     NOT fields MATCHES "Homepage: https://")
    message(SEND_ERROR "numwords' fields are not as meant: '${fields}'")
  endif()
  string(REGEX MATCH "Version: ([^\n]*)" version "${fields}")
  set(version ${CMAKE_MATCH_1})
  foreach(deb IN ITEMS ${library_deb} ${dev_deb})
    execute_process(COMMAND dpkg-deb -f ${deb} Multi-Arch Source OUTPUT_VARIABLE fields)
    if(NOT fields MATCHES "Multi-Arch: same" OR NOT fields MATCHES "Source: numwords")
      message(SEND_ERROR "${deb} is not Multi-Arch: same of Source: numwords: '${fields}'")
    endif()
  endforeach()
  # The development files and the programs, which use the library's private entry points too,
  # need the library of their very version.
  foreach(deb IN ITEMS ${dev_deb} ${numwords_deb})
    execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends)
    if(NOT depends MATCHES "libnumwords2 \\(= ${version}\\)")
      message(SEND_ERROR "${deb} depends on '${depends}', not libnumwords2 (= ${version})")
    endif()
  endforeach()
  file(READ ${debs}/build.log log)
  if(log MATCHES "CMake Warning \\(dev\\)|missing soname")
    message(SEND_ERROR "the package build warns, ${debs}/build.log")
  endif()
  # The library's symbols file, which its consumers' dependencies come from.
  execute_process(COMMAND dpkg-deb --ctrl-tarfile ${library_deb} OUTPUT_FILE ${debs}/control.tar)
  execute_process(COMMAND tar -tf ${debs}/control.tar OUTPUT_VARIABLE control)
  if(NOT control MATCHES "symbols\n" OR NOT control MATCHES "triggers\n")
    message(SEND_ERROR "libnumwords2 has no symbols file or no ldconfig trigger: ${control}")
  endif()
  # The copyright file names only files of the source tree.
  file(READ ${ROOT}/debian/copyright copyright)
  string(REGEX MATCHALL "(^|\n)Files: [^\n]*" stanzas "${copyright}")
  foreach(stanza IN LISTS stanzas)
    string(REGEX REPLACE "^\n?Files: " "" names "${stanza}")
    separate_arguments(names)
    foreach(name IN LISTS names)
      if(NOT name MATCHES "\\*" AND NOT EXISTS ${ROOT}/${name})
        message(SEND_ERROR "debian/copyright names ${name}, which the source tree lacks")
      endif()
    endforeach()
  endforeach()
  # Every package: Debian's documents, nothing outside /usr, and all unpacked into one root.
  file(GLOB all_debs ${debs}/*.deb)
  list(FILTER all_debs EXCLUDE REGEX "-dbgsym_")
  foreach(deb IN LISTS all_debs)
    execute_process(COMMAND dpkg-deb -f ${deb} Package OUTPUT_VARIABLE package
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    deb_listing(${deb} listing)
    list(TRANSFORM debian_documents PREPEND share/doc/${package}/ OUTPUT_VARIABLE documents)
    expect_in_deb(${deb} "${listing}" ${documents})
    string(REGEX REPLACE "(^|\n)\\./usr/[^\n]*" "" outside "${listing}")
    string(STRIP "${outside}" outside)
    if(NOT outside STREQUAL "" AND NOT outside STREQUAL "./")
      message(SEND_ERROR "${package} holds files outside /usr: ${outside}")
    endif()
    run(dpkg-deb -x ${deb} ${deb_root})
  endforeach()

elseif(CASE STREQUAL "lintian")
  # Errors and warnings fail; what the packages' overrides say is as meant does not.
  file(GLOB changes ${debs}/numwords_*.changes)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-level ">=warning"
    ${changes} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(SEND_ERROR "lintian (status ${status}):\n${out}${errors}")
  endif()

elseif(CASE STREQUAL "hardening")
  # The programs and libraries, as Debian's hardening flags make them: position-independent,
  # relocations read-only and bound at start, stack protector and fortified calls. The Python
  # module calls no C library function whose buffer size FORTIFY can know, so it has no
  # fortified call to show.
  file(GLOB modules ${deb_root}/usr/lib/python3/dist-packages/*.so)
  file(GLOB elf_files ${deb_root}/usr/bin/* ${deb_root}/usr/${LIBDIR}/*.so.* ${modules})
  if(NOT elf_files)
    message(FATAL_ERROR "no programs unpacked in ${deb_root}")
  endif()
  foreach(file IN LISTS elf_files)
    execute_process(COMMAND ${READELF} -hdlsW --dyn-syms ${file} OUTPUT_VARIABLE elf
      COMMAND_ERROR_IS_FATAL ANY)
    set(missing)
    if(NOT elf MATCHES "Type: +DYN")
      list(APPEND missing PIE)
    endif()
    if(file MATCHES "/bin/" AND NOT elf MATCHES "FLAGS_1\\) +Flags:[^\n]* PIE")
      list(APPEND missing PIE)
    endif()
    if(NOT elf MATCHES "GNU_RELRO")
      list(APPEND missing RELRO)
    endif()
    if(NOT elf MATCHES "\\(FLAGS\\) +[^\n]*BIND_NOW")
      list(APPEND missing BIND_NOW)
    endif()
    if(NOT elf MATCHES "__stack_chk_fail")
      list(APPEND missing "stack protector")
    endif()
    if(NOT elf MATCHES "__[a-z]+_chk" AND NOT file IN_LIST modules)
      list(APPEND missing FORTIFY)
    endif()
    if(elf MATCHES "\\.symtab")
      list(APPEND missing stripped)
    endif()
    if(missing)
      list(JOIN missing ", " missing)
      message(SEND_ERROR "${file} is not hardened: no ${missing}")
    endif()
  endforeach()

elseif(CASE STREQUAL "deb_use")
  # The packages as installed: the programs and their manual pages, pkg-config with plain
  # /usr paths, and consumers built by pkg-config and by find_package.
  # The programs and the module take the translators from libnumwords2, with no run path.
  file(GLOB modules ${deb_root}/usr/lib/python3/dist-packages/*.so)
  foreach(file IN ITEMS ${deb_root}/usr/bin/numwords ${deb_root}/usr/bin/numspell
          ${deb_root}/usr/bin/numshot ${modules})
    execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic)
    if(NOT dynamic MATCHES "NEEDED[^\n]*\\[libnumwords\\.so\\.2\\]" OR dynamic MATCHES "R(UN)?PATH")
      message(SEND_ERROR "${file} does not take libnumwords.so.2 as the system has it:\n${dynamic}")
    endif()
  endforeach()
  set(ENV{LD_LIBRARY_PATH} ${deb_root}/usr/${LIBDIR})
  execute_process(COMMAND ${deb_root}/usr/bin/numspell en 1001 OUTPUT_VARIABLE out)
  if(NOT out STREQUAL "one thousand, one\n")
    message(SEND_ERROR "the packaged numspell printed '${out}'")
  endif()
  set(ENV{MANWIDTH} 80)
  foreach(page numwords numspell numshot)
    execute_process(COMMAND man --warnings -l ${deb_root}/usr/share/man/man1/${page}.1.gz
      RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    string(TOUPPER ${page} title)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT shown MATCHES "^${title}\\(1\\)")
      message(SEND_ERROR "man -l ${page}.1.gz (status ${status}):\n${warnings}")
    endif()
  endforeach()
  # As installed under /usr: pkg-config reads the package's own .pc file.
  set(ENV{PKG_CONFIG_LIBDIR} ${deb_root}/usr/${LIBDIR}/pkgconfig)
  pkg_config_flags(flags)
  check_paths("${flags}" /usr PLAIN)
  # The same, from where the packages were unpacked.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${deb_root})
  pkg_config_flags(flags)
  build_with_flags(${OUT}/deb_pkg_config ${flags})
  configure_and_build(${ROOT}/tests/package/find_package ${OUT}/deb_find_package
    -DCMAKE_PREFIX_PATH=${deb_root}/usr)
  check_consumer(${OUT}/deb_find_package/consumer)
  if(MODULE)
    set(ENV{PYTHONPATH} ${deb_root}/usr/lib/python3/dist-packages)
    check_python_module("the packaged Python module")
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
  # Packed as the README says, in the tree's root, the tarball is no file git would take in.
  get_filename_component(name ${tarball} NAME)
  execute_process(COMMAND git -C ${ROOT} rev-parse --show-toplevel RESULT_VARIABLE no_git
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT no_git)
    execute_process(COMMAND git -C ${ROOT} check-ignore -q ${name} RESULT_VARIABLE not_ignored)
    if(not_ignored)
      message(SEND_ERROR "git would take in ${name}, packed in the tree's root")
    endif()
  endif()
  file(WRITE ${scratch}/project/package.json
    "{\"name\": \"consumer\", \"private\": true, \"type\": \"module\"}\n")
  file(COPY ${ROOT}/tests/package/npm/test.mjs ${ROOT}/tests/package/npm/without_buffer.mjs
    ${ROOT}/tests/package/npm/consumer.ts DESTINATION ${scratch}/project)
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
  execute_process(COMMAND ${NODE} --no-experimental-fetch --test without_buffer.mjs
    WORKING_DIRECTORY ${scratch}/project RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "node --test failed on the installed package without Node's Buffer:\n${out}")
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
