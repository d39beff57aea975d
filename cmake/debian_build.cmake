# What a Debian build asks of the hosted code, set before any target: the hardening flags of
# dpkg-buildflags, and libraries in the multiarch folder.

# The multiarch library folder (lib/x86_64-linux-gnu) where the compiler has one, under every
# prefix: GNUInstallDirs picks it only for /usr, and the package, /usr/local and a home folder
# should agree. A folder given on the command line stays; a tree configured before with
# GNUInstallDirs' plain "lib" is moved over once.
if(CMAKE_LIBRARY_ARCHITECTURE)
  get_property(numwords_libdir_type CACHE CMAKE_INSTALL_LIBDIR PROPERTY TYPE)
  if(NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR (CMAKE_INSTALL_LIBDIR STREQUAL "lib"
     AND numwords_libdir_type STREQUAL "PATH" AND NOT DEFINED CACHE{NUMWORDS_MULTIARCH_SET}))
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
      "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})" FORCE)
  endif()
  set(NUMWORDS_MULTIARCH_SET ON CACHE INTERNAL "The multiarch library folder was chosen")
endif()

# Debian's hardening flags (PIE, RELRO, BIND_NOW, FORTIFY, the stack protector, format checks),
# as dpkg-buildflags gives them with every hardening feature on, for what is shipped: the
# programs, the shared library and the Python module link numwords_shipped_flags, and the
# libraries they are made of take its compile half, numwords_shipped_code (a static library
# hands the link options of what it links on to every program that links it, the tests among
# them). Tests, benchmarks and build tools link neither; NUMWORDS.COM and the fuzzer are built
# by commands of their own. Not under the sanitizers (FORTIFY and ASan get in each other's
# way), nor for a project that takes numwords in (its flags are its own). The optimisation,
# debug and path-mapping flags of dpkg-buildflags are left out: the build type says those.
add_library(numwords_shipped_code INTERFACE)
add_library(numwords_shipped_flags INTERFACE)
target_link_libraries(numwords_shipped_flags INTERFACE numwords_shipped_code)
set(numwords_hardening_default OFF)
if(numwords_native_top_level AND NOT NUMWORDS_SANITIZE)
  set(numwords_hardening_default ON)
endif()
option(NUMWORDS_HARDENING "Build with the hardening flags of dpkg-buildflags (dpkg-dev)"
  ${numwords_hardening_default})
if(NUMWORDS_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(STATUS "no dpkg-buildflags (dpkg-dev): built without Debian's hardening flags")
  else()
    function(numwords_buildflags kind out)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O.*|f(file|debug|macro)-prefix-map=.*)$")
      set(${out} ${flags} PARENT_SCOPE)
    endfunction()
    numwords_buildflags(CPPFLAGS numwords_cppflags)
    numwords_buildflags(CXXFLAGS numwords_cxxflags)
    numwords_buildflags(LDFLAGS numwords_ldflags)
    # _FORTIFY_SOURCE needs an optimised build; glibc warns about it in a Debug one.
    list(TRANSFORM numwords_cppflags REPLACE "^(-D_FORTIFY_SOURCE=.*)$"
      "$<$<NOT:$<CONFIG:Debug>>:\\1>")
    target_compile_options(numwords_shipped_code INTERFACE ${numwords_cppflags}
      ${numwords_cxxflags})
    target_link_options(numwords_shipped_flags INTERFACE ${numwords_ldflags})
    # Position-independent executables, whatever the compiler's default, and the code of the
    # libraries they are made of position-independent with them.
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set_target_properties(numwords_shipped_code PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
    message(STATUS "Hardening: ${numwords_cxxflags} ${numwords_ldflags}, FORTIFY, PIE")
  endif()
endif()
