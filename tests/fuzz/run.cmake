# Builds the key decoder's fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for SECONDS from the seeds and the corpus of earlier
# finds (copied: the fuzzer adds what it finds to its own). With KEEP, the inputs that reach
# code the corpus did not are added to that folder afterwards (scripts/fuzz keeps them in
# tests/fuzz/corpus, which the tests replay).
#   cmake -DCLANGXX=clang++ -DROOT=<source> -DOUT=<folder> -DSECONDS=<n> [-DKEEP=<folder>]
#         -P run.cmake
set(binary ${OUT}/key_decoder_fuzz)
file(MAKE_DIRECTORY ${OUT}/corpus)
file(GLOB seeds ${ROOT}/tests/fuzz/seeds/* ${ROOT}/tests/fuzz/corpus/*)
file(COPY ${seeds} DESTINATION ${OUT}/corpus)
execute_process(
  COMMAND ${CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
          -fno-sanitize-recover=all -I${ROOT}
          ${ROOT}/tests/fuzz/key_decoder_fuzz.cpp ${ROOT}/platform/keys/key_decoder.cpp
          ${ROOT}/platform/keys/us_layout.cpp -o ${binary}
  RESULT_VARIABLE built ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the fuzz target does not build:\n${errors}")
endif()
# In rounds of at most 10 seconds over the same corpus, each followed by a line of progress.
set(done 0)
set(runs 0)
while(done LESS SECONDS)
  math(EXPR round "${SECONDS} - ${done}")
  if(round GREATER 10)
    set(round 10)
  endif()
  execute_process(
    COMMAND ${binary} -max_total_time=${round} -print_final_stats=1
            -artifact_prefix=${OUT}/ ${OUT}/corpus
    RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the key decoder failed under the fuzzer (the input is in ${OUT}):\n"
                        "${output}")
  endif()
  string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" unused "${output}")
  math(EXPR runs "${runs} + 0${CMAKE_MATCH_1}")
  math(EXPR done "${done} + ${round}")
  file(GLOB corpus ${OUT}/corpus/*)
  list(LENGTH corpus inputs)
  message(STATUS "fuzzing: ${done} of ${SECONDS} s, ${runs} runs, ${inputs} inputs in the corpus")
endwhile()
if(KEEP)
  file(MAKE_DIRECTORY ${KEEP})
  file(GLOB before ${KEEP}/*)
  execute_process(COMMAND ${binary} -merge=1 -set_cover_merge=1 ${KEEP} ${OUT}/corpus
                  RESULT_VARIABLE merged OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT merged EQUAL 0)
    message(FATAL_ERROR "cannot merge the finds into ${KEEP}:\n${output}")
  endif()
  file(GLOB after ${KEEP}/*)
  list(LENGTH before old)
  list(LENGTH after new)
  math(EXPR added "${new} - ${old}")
  message(STATUS "${KEEP}: ${added} new inputs, ${new} in all")
endif()
