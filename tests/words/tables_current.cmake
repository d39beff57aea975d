# Fails when the spell-out tables kept in the tree are not what the rules of this machine's ICU
# compile to (run `cmake --build build/release --target spellout_tables` to make them again).
# The kept tables name the ICU they were made from; another ICU has other rules.
file(STRINGS ${KEPT} made_from REGEX "^const char icu_version\\[\\] = ")
string(REGEX REPLACE "^.*= \"([0-9.]+)\".*$" "\\1" made_from "${made_from}")
if(NOT made_from STREQUAL ICU_VERSION)
  message("skipped: the tables are ICU ${made_from}'s rules, this is ICU ${ICU_VERSION}")
  return()
endif()
execute_process(COMMAND ${COMPILER} ${MADE} RESULT_VARIABLE compiled ERROR_VARIABLE said)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "the rules compiler failed: ${said}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${KEPT} ${MADE} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "words/spellout_tables.cpp is not what ICU's rules compile to now "
                      "(${MADE}): make it again with the spellout_tables target")
endif()
