# BENCH.COM's interrupt handlers: on their own stack in their own segment they call into the
# C++ code, then go on to the handlers they replaced. The video BIOS's first call marks the
# program's start; every call of the keyboard BIOS goes to bench_key_call with its AX. A
# handler that finds the stack in use only goes on to the handler it replaced.
        .code16
        .text

.macro  on_own_stack function
        incb    %cs:stack_users
        cmpb    $1, %cs:stack_users
        jne     9f
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        movw    %ax, %cs:call_ax
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, saved_ss
        movl    %esp, saved_esp
        movw    %ax, %ss
        movl    $handler_stack_top, %esp
        cld
        calll   \function
        movw    saved_ss, %ss
        movl    saved_esp, %esp
        popw    %fs
        popw    %es
        popw    %ds
        popal
9:      decb    %cs:stack_users
.endm

        .globl  video_handler
video_handler:
        cmpb    $0, %cs:started
        jne     1f
        on_own_stack bench_video_call
1:      ljmp    *%cs:previous_video

        .globl  keyboard_handler
keyboard_handler:
        on_own_stack bench_key_call
        ljmp    *%cs:previous_keyboard

        .data
        .globl  previous_video, previous_keyboard, call_ax
previous_video:
        .word   0, 0                    # offset, segment
previous_keyboard:
        .word   0, 0
call_ax:
        .word   0
saved_ss:
        .word   0
saved_esp:
        .long   0
stack_users:
        .byte   0

        .bss
        .balign 16
handler_stack:
        .space  2048
handler_stack_top:
