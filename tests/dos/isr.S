# FEED.COM's timer handler: on its own stack in its own segment it calls feed_tick, then
# goes on to the handler it replaced.
        .code16
        .text
        .globl  timer_handler
timer_handler:
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, saved_ss
        movl    %esp, saved_esp
        movw    %ax, %ss
        movl    $handler_stack_top, %esp
        cld
        calll   feed_tick
        movw    saved_ss, %ss
        movl    saved_esp, %esp
        popw    %fs
        popw    %es
        popw    %ds
        popal
        ljmp    *%cs:previous_timer

        .data
        .globl  previous_timer
previous_timer:
        .word   0, 0                    # offset, segment
saved_ss:
        .word   0
saved_esp:
        .long   0

        .bss
        .balign 16
handler_stack:
        .space  2048
handler_stack_top:
