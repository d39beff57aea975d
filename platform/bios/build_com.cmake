# Builds a .COM with the host's g++ for 16-bit real mode: the sources freestanding, linked flat
# at offset 0x100 by com.ld with the start-up code of start.S.
#   cmake -DCXX=g++ -DLD=ld -DROOT=<source> -DINCLUDES=<generated headers> -DOUT=<folder>
#         -DNAME=NUMWORDS -DSOURCES=<comma-separated globs under ROOT> [-DDEFINES=<a,b=1>]
#         [-DEXCLUDE=<comma-separated files under ROOT>] [-DOBJDUMP=objdump] -P build_com.cmake
# The programs use no floating-point unit: the compiler calls the double arithmetic of
# platform/bios/soft_float_calls.cpp instead. With OBJDUMP, an object that would use the unit
# stops the build.
set(flags -std=c++20 -m16 -march=i386 -msoft-float -mno-fp-ret-in-387 -ffreestanding
          -fno-exceptions -fno-rtti -nostdlib -nostdinc++ -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables
          -fno-threadsafe-statics -ffunction-sections -fdata-sections -Os -Wall -Wextra
          -I${ROOT} -I${INCLUDES})
string(REPLACE "," ";" SOURCES "${SOURCES}")
string(REPLACE "," ";" DEFINES "${DEFINES}")
foreach(define ${DEFINES})
  list(APPEND flags -D${define})
endforeach()
set(sources ${ROOT}/platform/bios/start.S)
foreach(pattern ${SOURCES})
  file(GLOB found ${ROOT}/${pattern})
  list(APPEND sources ${found})
endforeach()
string(REPLACE "," ";" EXCLUDE "${EXCLUDE}")
foreach(excluded ${EXCLUDE})
  list(REMOVE_ITEM sources ${ROOT}/${excluded})
endforeach()
file(MAKE_DIRECTORY ${OUT}/${NAME}.objects)
set(objects)
foreach(source ${sources})
  file(RELATIVE_PATH name ${ROOT} ${source})
  string(MAKE_C_IDENTIFIER ${name} name)
  set(object ${OUT}/${NAME}.objects/${name}.o)
  execute_process(COMMAND ${CXX} ${flags} -c ${source} -o ${object}
                  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "${source} does not compile for DOS:\n${errors}")
  endif()
  if(errors)
    message(WARNING "${source}:\n${errors}")
  endif()
  if(OBJDUMP)
    execute_process(COMMAND ${OBJDUMP} -d -M i8086 --no-show-raw-insn ${object}
                    OUTPUT_VARIABLE code)
    string(REGEX MATCH ":\t(f[a-z0-9]+|wait)[ \n][^\n]*" x87 "${code}")
    if(x87)
      message(FATAL_ERROR "${source} uses the floating-point unit: ${x87}")
    endif()
  endif()
  list(APPEND objects ${object})
endforeach()
execute_process(COMMAND ${LD} -m elf_i386 --gc-sections -T ${ROOT}/platform/bios/com.ld
                        -Map=${OUT}/${NAME}.map -o ${OUT}/${NAME}.COM ${objects}
                RESULT_VARIABLE linked ERROR_VARIABLE errors OUTPUT_VARIABLE errors)
if(NOT linked EQUAL 0)
  message(FATAL_ERROR "${NAME}.COM does not link:\n${errors}")
endif()
file(SIZE ${OUT}/${NAME}.COM size)
message(STATUS "${NAME}.COM: ${size} bytes")
