# BENCH.COM's interrupt handlers: on their own stack in their own segment they call into the
# C++ code, then go on to the handlers they replaced. The video BIOS's first call marks the
# program's start; every call of the keyboard BIOS goes to bench_key_call with its AX. A
# handler that finds the stack in use only goes on to the handler it replaced.
        .code16
        .text

#include "testing/dos/own_stack.inc"

        .globl  video_handler
video_handler:
        cmpb    $0, %cs:started
        jne     1f
        on_own_stack bench_video_call, keep_ax=1
1:      ljmp    *%cs:previous_video

        .globl  keyboard_handler
keyboard_handler:
        on_own_stack bench_key_call, keep_ax=1
        ljmp    *%cs:previous_keyboard

        .data
        .globl  previous_video, previous_keyboard, call_ax
previous_video:
        .word   0, 0                    # offset, segment
previous_keyboard:
        .word   0, 0
call_ax:
        .word   0

        own_stack_data
