# Builds NUMWORDS.COM with the host's g++ for 16-bit real mode: every core source and the
# BIOS backend, freestanding, linked flat at offset 0x100 by com.ld.
#   cmake -DCXX=g++ -DLD=ld -DROOT=<source> -DINCLUDES=<generated headers> -DOUT=<folder>
#         -P build_com.cmake
set(flags -std=c++20 -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -nostdlib
          -nostdinc++ -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables
          -fno-threadsafe-statics -ffunction-sections -fdata-sections -Os -Wall -Wextra
          -I${ROOT} -I${INCLUDES})
file(GLOB sources ${ROOT}/words/*.cpp ${ROOT}/menu/*.cpp ${ROOT}/backdrop/*.cpp
                  ${ROOT}/shell/*.cpp ${ROOT}/platform/*.cpp ${ROOT}/platform/bios/*.cpp
                  ${ROOT}/platform/bios/start.S)
file(MAKE_DIRECTORY ${OUT}/objects)
set(objects)
foreach(source ${sources})
  file(RELATIVE_PATH name ${ROOT} ${source})
  string(MAKE_C_IDENTIFIER ${name} name)
  set(object ${OUT}/objects/${name}.o)
  execute_process(COMMAND ${CXX} ${flags} -c ${source} -o ${object}
                  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "${source} does not compile for DOS:\n${errors}")
  endif()
  if(errors)
    message(WARNING "${source}:\n${errors}")
  endif()
  list(APPEND objects ${object})
endforeach()
execute_process(COMMAND ${LD} -m elf_i386 --gc-sections -T ${ROOT}/platform/bios/com.ld
                        -Map=${OUT}/NUMWORDS.map -o ${OUT}/NUMWORDS.COM ${objects}
                RESULT_VARIABLE linked ERROR_VARIABLE errors OUTPUT_VARIABLE errors)
if(NOT linked EQUAL 0)
  message(FATAL_ERROR "NUMWORDS.COM does not link:\n${errors}")
endif()
file(SIZE ${OUT}/NUMWORDS.COM size)
message(STATUS "NUMWORDS.COM: ${size} bytes")
