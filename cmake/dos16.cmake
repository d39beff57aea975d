# The flags that compile C++ for NUMWORDS.COM: 16-bit real mode on a 386, freestanding (no C
# or C++ library, no exceptions, no run-time types), and no floating-point unit: the compiler
# calls the double arithmetic of platform/bios/soft_float_calls.cpp instead. The DOS tree
# (dos16-toolchain.cmake) and the freestanding check (tests/freestanding/check.cmake) both
# compile with these.
set(NUMWORDS_DOS16_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -msoft-float -mno-fp-ret-in-387 -ffreestanding -fno-exceptions
    -fno-rtti -nostdlib -nostdinc++ -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables
    -fno-threadsafe-statics)
# The start-up code and the helpers' interrupt handlers.
set(NUMWORDS_DOS16_ASM_FLAGS -m16 -march=i386)
