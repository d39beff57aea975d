# Compiles every source of the given folders with the DOS build's flags (cmake/dos16.cmake:
# 16-bit, freestanding, no C or C++ library, no floating-point unit), links them into one
# object, and fails when that object needs anything but memcpy, memset, memmove, the double
# arithmetic the DOS build supplies (platform/bios/soft_float_calls.cpp) and the services
# declared in the headers of SERVICES, which the platform's backend supplies. Each header is
# also compiled on its own. INCLUDES names a folder of headers the build writes.
include(${ROOT}/cmake/dos16.cmake)
set(flags ${NUMWORDS_DOS16_CXX_FLAGS} -Wall -Wextra -Werror -I${ROOT})
if(INCLUDES)
  list(APPEND flags -I${INCLUDES})
endif()
file(MAKE_DIRECTORY ${OUT})
# The double arithmetic: the functions soft_float_calls.cpp defines, as the compiler makes them.
set(allowed memcpy memset memmove)
set(arithmetic ${OUT}/soft_float_calls.o)
execute_process(COMMAND ${CXX} ${flags} -Os -c ${ROOT}/platform/bios/soft_float_calls.cpp
  -o ${arithmetic} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${arithmetic}
  OUTPUT_VARIABLE defined COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[^ \n]+ T" defined "${defined}")
foreach(line ${defined})
  string(REGEX REPLACE "^\n?([^ ]+) T$" "\\1" name "${line}")
  list(APPEND allowed ${name})
endforeach()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" SERVICES "${SERVICES}")
# The services: the functions the headers declare. A declaration leaves nothing in an object
# for nm to read, so the names are read from the headers' text, where each declaration starts
# a line with its type and names the function before its "(" (a declaration written otherwise
# is missed, and a core file that calls it fails here as needing it).
set(services)
foreach(header ${SERVICES})
  file(STRINGS ${ROOT}/${header} declarations REGEX "^[a-z].* [a-z_0-9]+\\(")
  foreach(declaration ${declarations})
    string(REGEX REPLACE "^.* &?([a-z_0-9]+)\\(.*$" "\\1" name "${declaration}")
    list(APPEND services ${name})
  endforeach()
endforeach()
set(failures 0)

foreach(level -O0 -Os)
  set(objects)
  foreach(folder ${FOLDERS})
    file(GLOB sources ${ROOT}/${folder}/*.cpp)
    file(GLOB headers RELATIVE ${ROOT} ${ROOT}/${folder}/*.h)
    foreach(header ${headers})
      string(MAKE_C_IDENTIFIER ${header} name)
      set(source ${OUT}/${name}.cpp)
      file(WRITE ${source} "#include \"${header}\"\n")
      list(APPEND sources ${source})
    endforeach()
    foreach(source ${sources})
      get_filename_component(name ${source} NAME_WE)
      string(MAKE_C_IDENTIFIER ${folder} folder_name)
      set(object ${OUT}/${folder_name}_${name}${level}.o)
      execute_process(COMMAND ${CXX} ${flags} ${level} -c ${source} -o ${object}
                      RESULT_VARIABLE compiled ERROR_VARIABLE errors)
      if(compiled EQUAL 0)
        list(APPEND objects ${object})
      else()
        message(SEND_ERROR "${source} (${level}) does not compile freestanding:\n${errors}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()

  set(combined ${OUT}/combined${level}.o)
  execute_process(COMMAND ${CXX} -m16 -nostdlib -r -o ${combined} ${objects}
                  RESULT_VARIABLE linked ERROR_VARIABLE errors)
  if(NOT linked EQUAL 0)
    message(FATAL_ERROR "cannot combine the objects (${level}):\n${errors}")
  endif()
  execute_process(COMMAND ${NM} -u -C ${combined} OUTPUT_VARIABLE undefined)
  string(REGEX MATCHALL "U [^\n]+\n" symbols "${undefined}")
  foreach(line ${symbols})
    string(REGEX REPLACE "^U ([^(]+).*$" "\\1" symbol "${line}")
    string(STRIP "${symbol}" symbol)
    list(FIND allowed ${symbol} known)
    list(FIND services ${symbol} service)
    if(known EQUAL -1 AND service EQUAL -1)
      message(SEND_ERROR "${FOLDERS} (${level}) need ${symbol}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} freestanding problem(s)")
endif()
message(STATUS "freestanding: ${FOLDERS} clean")
