# Fails when a source file differs from what clang-format makes of it.
file(GLOB_RECURSE sources
  ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/words/*.h ${ROOT}/words/*.cpp
  ${ROOT}/menu/*.h ${ROOT}/menu/*.cpp ${ROOT}/backdrop/*.h ${ROOT}/backdrop/*.cpp
  ${ROOT}/shell/*.h ${ROOT}/shell/*.cpp ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
  ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not formatted (run scripts/format):\n${errors}")
endif()
