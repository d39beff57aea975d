# check_processor: tells whether this PC can run the program, which needs a 386 or later (it
# needs no floating-point unit). Written in 8086 instructions only, it runs first of all,
# before any 32-bit instruction. Returns in AX processor_fine or processor_too_old; only AX
# and CX change, and the flags are given back.
#
# The flags register tells the processors apart: bits 12 to 15 always read as set on the
# 8086, 8088 and 80186; in real mode they always read as clear on the 286; a 386 or later
# keeps the IOPL and NT bits (12 to 14) as written.
#
# The flags are read and written through the macros below, so that a test harness can give
# the routine the answers of other processors.

#define processor_fine 0
#define processor_too_old 1

#ifndef READ_FLAGS
#define READ_FLAGS pushfw; popw %ax
#define WRITE_FLAGS pushw %ax; popfw
        .code16
#endif

#define high_flags 0xF000
#define iopl_and_nt 0x7000

        .text
        .globl  check_processor
check_processor:
#ifdef NUMWORDS_FORCED_PROCESSOR_CHECK
        movw    $NUMWORDS_FORCED_PROCESSOR_CHECK, %ax
        ret
#endif
        READ_FLAGS
        movw    %ax, %cx                # the flags to give back
        andw    $~high_flags, %ax
        WRITE_FLAGS
        READ_FLAGS
        andw    $high_flags, %ax
        cmpw    $high_flags, %ax
        je      1f                      # an 8086, 8088 or 80186
        movw    %cx, %ax
        orw     $iopl_and_nt, %ax
        WRITE_FLAGS
        READ_FLAGS
        testw   $iopl_and_nt, %ax
        jz      1f                      # a 286
        movw    %cx, %ax
        WRITE_FLAGS
        movw    $processor_fine, %ax
        ret
1:      movw    %cx, %ax
        WRITE_FLAGS
        movw    $processor_too_old, %ax
        ret
