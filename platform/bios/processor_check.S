# check_processor: tells whether this PC can run the program: a 386 or later with a
# floating-point unit. Written in 8086 instructions only, it runs first of all, before any
# 32-bit instruction. Returns in AX: processor_fine, processor_too_old or processor_no_fpu;
# only AX and CX change, the flags are given back.
#
# The flags register tells the processors apart: bits 12 to 15 always read as set on the
# 8086, 8088 and 80186; in real mode they always read as clear on the 286; a 386 or later
# keeps the IOPL and NT bits (12 to 14) as written. The floating-point unit is there when the
# machine status word does not ask for its emulation (EM, a 286 and later instruction) and
# FNINIT leaves a status word of 0 and the control word 037Fh that FNSTSW and FNSTCW store.
#
# The flags, the machine status word and the words of the unit are read and written through the
# macros below, so that a test harness can give the routine the answers of other processors.

#define processor_fine 0
#define processor_too_old 1
#define processor_no_fpu 2

#ifndef READ_FLAGS
#define READ_FLAGS pushfw; popw %ax
#define WRITE_FLAGS pushw %ax; popfw
#define READ_MACHINE_STATUS smsw %ax
#define READ_FPU_STATUS fninit; movw $0x5A5A, %ax; movw %ax, probe_word; fnstsw probe_word; movw probe_word, %ax
#define READ_FPU_CONTROL movw $0x5A5A, %ax; movw %ax, probe_word; fnstcw probe_word; movw probe_word, %ax
        .code16
        .data
probe_word:
        .word   0
#endif

#define high_flags 0xF000
#define iopl_and_nt 0x7000
#define emulate_fpu 0x0004
#define control_word_mask 0x103F
#define control_word_after_init 0x003F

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
        READ_MACHINE_STATUS
        testw   $emulate_fpu, %ax
        jnz     2f
        READ_FPU_STATUS
        testb   %al, %al
        jnz     2f
        READ_FPU_CONTROL
        andw    $control_word_mask, %ax
        cmpw    $control_word_after_init, %ax
        jne     2f
        movw    $processor_fine, %ax
        ret
1:      movw    %cx, %ax
        WRITE_FLAGS
        movw    $processor_too_old, %ax
        ret
2:      movw    $processor_no_fpu, %ax
        ret
