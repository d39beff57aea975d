# The start code's processor check assembled for the test host, its flags register, machine
# status word and floating-point unit those of the processor the test describes.
#define READ_FLAGS call emulated_read_flags
#define WRITE_FLAGS call emulated_write_flags
#define READ_MACHINE_STATUS movw emulated_machine_status(%rip), %ax
#define READ_FPU_STATUS movw emulated_fpu_status(%rip), %ax
#define READ_FPU_CONTROL movw emulated_fpu_control(%rip), %ax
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
        .globl  emulated_machine_status, emulated_fpu_status, emulated_fpu_control
emulated_flags:
        .word   0x0202
emulated_flags_kept:
        .word   0xFFFF
emulated_flags_set:
        .word   0
emulated_machine_status:
        .word   0
emulated_fpu_status:
        .word   0
emulated_fpu_control:
        .word   0

        .section .note.GNU-stack, "", @progbits
