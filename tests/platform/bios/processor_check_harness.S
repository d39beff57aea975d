# The start code's processor check assembled for the test host, its flags register that of
# the processor the test describes.
#define READ_FLAGS call emulated_read_flags
#define WRITE_FLAGS call emulated_write_flags
#include "platform/bios/processor_check.S"

        .text
# Writing the flags keeps what the emulated processor keeps of bits 12 to 15.
emulated_write_flags:
        pushq   %rax
        andw    emulated_flags_kept(%rip), %ax
        orw     emulated_flags_set(%rip), %ax
        movw    %ax, emulated_flags(%rip)
        popq    %rax
        ret

emulated_read_flags:
        movw    emulated_flags(%rip), %ax
        ret

# int run_processor_check(): the check's result.
        .globl  run_processor_check
run_processor_check:
        call    check_processor
        movzwl  %ax, %eax
        ret

        .data
        .globl  emulated_flags, emulated_flags_kept, emulated_flags_set
emulated_flags:
        .word   0x0202
emulated_flags_kept:
        .word   0xFFFF
emulated_flags_set:
        .word   0

        .section .note.GNU-stack, "", @progbits
