# Refuses an object of the DOS tree that would use the floating-point unit (the .COM runs on
# a 386 without one): the object is removed, so the next build compiles it again.
#   cmake -DOBJDUMP=objdump -DOBJECT=<object> -P dos16-no-x87.cmake
execute_process(COMMAND ${OBJDUMP} -d -M i8086 --no-show-raw-insn ${OBJECT}
                OUTPUT_VARIABLE code RESULT_VARIABLE read)
string(REGEX MATCH ":\t(f[a-z0-9]+|wait)[ \n][^\n]*" x87 "${code}")
if(NOT read EQUAL 0)
  file(REMOVE ${OBJECT})
  message(FATAL_ERROR "${OBJDUMP} cannot read ${OBJECT}")
elseif(x87)
  file(REMOVE ${OBJECT})
  message(FATAL_ERROR "${OBJECT} uses the floating-point unit: ${x87}")
endif()
