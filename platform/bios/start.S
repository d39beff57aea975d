# The .COM's start: DOS loads the image at offset 0x100 with CS = DS = ES = SS and SP at the
# top of the segment, and leaves the memory past the image as it was. The segment is only the
# program's where DOS gave it a block of 64 KB: in a smaller one the top of the segment, the
# stack, is another program's memory or the video memory.
#include "platform/bios/processor_check.S"

        .code16

        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        movw    2, %ax                  # the PSP: the segment past the block DOS gave
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $0x1000, %ax            # 64 KB in paragraphs
        jae     1f
        movw    $0x100, %sp             # a stack over the PSP's command line, for DOS alone
        movw    $too_little_memory_message, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21
1:      call    check_processor         # before any 32-bit instruction
        testw   %ax, %ax
        jz      2f
        movw    $too_old_message, %dx
        movb    $0x09, %ah              # DOS: write the text up to "$"
        int     $0x21
        movw    $0x4C01, %ax            # exit status 1
        int     $0x21
2:      movw    $__bss_start, %di       # .bss is not in the file: clear it
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        movzwl  %sp, %esp               # the compiled code addresses the stack through ESP
        calll   com_main                # the exit status comes back in AL
        movb    $0x4C, %ah
        int     $0x21

        .section .rodata
too_old_message:
        .ascii  "NUMWORDS needs a 386 or later processor.\r\n$"
too_little_memory_message:
        .ascii  "NUMWORDS needs 64 KB of free memory.\r\n$"

# void bios_interrupt(uint32_t number): raises the interrupt with the registers of
# bios_call_registers and stores them back there, flags included.
        .text
        .globl  bios_interrupt
bios_interrupt:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %es
        movb    22(%esp), %al           # past the 18 bytes pushed and the return address
        movb    %al, interrupt_number
        jmp     1f                      # a jump, so the changed instruction is fetched anew
1:      movw    bios_call_registers+14, %es
        movw    bios_call_registers+0, %ax
        movw    bios_call_registers+2, %bx
        movw    bios_call_registers+4, %cx
        movw    bios_call_registers+6, %dx
        movw    bios_call_registers+8, %si
        movw    bios_call_registers+12, %bp
        movw    bios_call_registers+10, %di
        .byte   0xCD                    # int ...
interrupt_number:
        .byte   0x00
        pushfw
        cld
        movw    %ax, bios_call_registers+0
        movw    %bx, bios_call_registers+2
        movw    %cx, bios_call_registers+4
        movw    %dx, bios_call_registers+6
        movw    %si, bios_call_registers+8
        movw    %di, bios_call_registers+10
        movw    %bp, bios_call_registers+12
        movw    %es, bios_call_registers+14
        popw    %ax
        movw    %ax, bios_call_registers+16
        popw    %es
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl
