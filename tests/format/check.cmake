# Fails when a source file differs from what clang-format makes of it. The files are those
# scripts/format formats: every C++ source git knows of or would add. Outside a git checkout,
# the sources of FOLDERS (comma-separated, searched with their subfolders) stand in.
execute_process(COMMAND git ls-files -co --exclude-standard *.cpp *.h
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE listed OUTPUT_VARIABLE files
                ERROR_QUIET)
set(sources)
if(listed EQUAL 0)
  string(REPLACE "\n" ";" files "${files}")
  foreach(file ${files})
    if(file AND EXISTS ${ROOT}/${file})
      list(APPEND sources ${ROOT}/${file})
    endif()
  endforeach()
else()
  string(REPLACE "," ";" FOLDERS "${FOLDERS}")
  foreach(folder ${FOLDERS})
    file(GLOB_RECURSE found ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not formatted (run scripts/format):\n${errors}")
endif()
