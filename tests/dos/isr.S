# FEED.COM's interrupt handlers: on their own stack in their own segment they call into the
# C++ code, then go on to the handlers they replaced. The timer's calls feed_tick; the
# keyboard BIOS's calls feed_key_call when a snapshot waits to be taken or written, so that it
# is taken where the program asks for a key, between its screen updates. A handler that finds
# the stack in use (one interrupting the other) only goes on to the handler it replaced. While
# the program waits in the keyboard BIOS for a key (functions 00h and 10h), key_wait is set:
# its screen is settled, and the timer may take the snapshot there.
        .code16
        .text

#include "testing/dos/own_stack.inc"

        .globl  timer_handler
timer_handler:
        on_own_stack feed_tick
        ljmp    *%cs:previous_timer

        .globl  keyboard_handler
keyboard_handler:
        cmpb    $0, %cs:snapshot_pending
        jne     2f
        cmpb    $0, %cs:snapshot_unwritten
        je      1f
2:      on_own_stack feed_key_call
1:      cmpb    $0x00, %ah
        je      3f
        cmpb    $0x10, %ah
        je      3f
        ljmp    *%cs:previous_keyboard
3:      movb    $1, %cs:key_wait        # the program waits for a key
        pushfw
        lcallw  *%cs:previous_keyboard
        movb    $0, %cs:key_wait
        iretw

        .data
        .globl  previous_timer, previous_keyboard, key_wait
previous_timer:
        .word   0, 0                    # offset, segment
previous_keyboard:
        .word   0, 0
key_wait:
        .byte   0

        own_stack_data
