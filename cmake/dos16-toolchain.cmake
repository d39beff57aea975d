# The toolchain of the DOS tree: the host's g++ and GNU ld making real-mode .COM files for a
# 386, with the flags of dos16.cmake. Each source is compiled by CMake's own rules (so only
# what changed is rebuilt, and in parallel), an object that would use the floating-point unit
# is refused (dos16-no-x87.cmake), and a program links flat at offset 0x100 by the script its
# target gives (platform/bios/com.ld), unused functions and data dropped. The main build
# configures this tree under dos/ (see cmake/dos.cmake), as MinSizeRel (the tree's default,
# CMakeLists.txt); the "dos" preset configures it alone.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(NUMWORDS_DOS16 ON)

if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER g++)
endif()
if(NOT CMAKE_ASM_COMPILER)
  set(CMAKE_ASM_COMPILER gcc)
endif()
# Nothing links before the project has its rules: the compiler checks build libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/dos16.cmake)
list(JOIN NUMWORDS_DOS16_CXX_FLAGS " " flags)
set(CMAKE_CXX_FLAGS_INIT "${flags} -ffunction-sections -fdata-sections")
list(JOIN NUMWORDS_DOS16_ASM_FLAGS " " flags)
set(CMAKE_ASM_FLAGS_INIT "${flags}")

find_program(NUMWORDS_OBJDUMP objdump REQUIRED)
set(check "\"${CMAKE_COMMAND}\" -DOBJDUMP=${NUMWORDS_OBJDUMP} -DOBJECT=<OBJECT>")
string(APPEND check " -P \"${CMAKE_CURRENT_LIST_DIR}/dos16-no-x87.cmake\"")
set(CMAKE_CXX_COMPILE_OBJECT
    "<CMAKE_CXX_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE> && ${check}")
set(CMAKE_ASM_COMPILE_OBJECT
    "<CMAKE_ASM_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE> && ${check}")
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_LINKER> -m elf_i386 --gc-sections <LINK_FLAGS> -o <TARGET> <OBJECTS>")
