// Ctrl+C and Ctrl+Break over INT 1Bh, INT 23h and the BIOS's key words.
#include "platform/bios/breaks.h"

#include "platform/bios/bios.h"
#include "platform/bios/int16.h"
#include "platform/bios/int21.h"
#include "platform/bios/start_settings.h"
#include "platform/video.h"

extern "C" {
void break_key_handler();
void dos_break_handler();
volatile uint8_t break_pressed = 0;
}

// INT 1Bh, called by the BIOS on Ctrl+Break: notes it for the key services, which end the
// program the next time they look. INT 23h, called by DOS when it finds Ctrl+C or Ctrl+Break:
// ends the program cleanly; DOS calls it on the program's own stack, in this segment.
asm(R"(
        .text
        .globl  break_key_handler
break_key_handler:
        movb    $1, %cs:break_pressed
        iretw

        .globl  dos_break_handler
dos_break_handler:
        cld
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movzwl  %sp, %esp
        calll   end_on_break
)");

namespace {

constexpr uint8_t break_character = 0x03; // Ctrl+C, and Alt with 3 on the keypad

uint16_t previous_break_key[2]; // offset, segment
bool installed = false;

bool is_break_word(uint16_t key_word) {
    return (key_word & 0xFF) == break_character || key_word == 0;
}

// The break's own key words, where a poll only peeked at them, so that the next program does
// not read them; keys typed after them stay.
void take_break_keys() {
    uint16_t word = 0;
    while (int16::peek_key(word) && is_break_word(word))
        int16::read_key();
}

} // namespace

void install_break_handlers() {
    bios_registers old =
        call_bios(dos_interrupt, {.ax = high_low(int21::get_vector_function, ctrl_break_vector)});
    previous_break_key[0] = old.bx;
    previous_break_key[1] = old.es;
    installed = true;
    call_bios(dos_interrupt, {.ax = high_low(int21::set_vector_function, ctrl_break_vector),
                              .dx = uint16_t(uintptr_t(&break_key_handler))});
    call_bios(dos_interrupt, {.ax = high_low(int21::set_vector_function, dos_break_vector),
                              .dx = uint16_t(uintptr_t(&dos_break_handler))});
}

void restore_break_handlers() {
    if (!installed)
        return;
    installed = false;
    // DS:DX is the handler: DS is the program's own segment in every call but this one.
    uint16_t segment = previous_break_key[1], offset = previous_break_key[0];
    asm volatile("pushw %%ds\n\t"
                 "movw %w0, %%ds\n\t"
                 "int $0x21\n\t"
                 "popw %%ds"
                 :
                 : "r"(segment),
                   "a"(uint16_t(high_low(int21::set_vector_function, ctrl_break_vector))),
                   "d"(offset)
                 : "memory", "cc");
}

uint16_t check_break(uint16_t key_word) {
    if (break_pressed || (key_word & 0xFF) == break_character)
        end_on_break();
    return key_word;
}

extern "C" void end_on_break() {
    take_break_keys();
    restore_break_handlers();
    set_video_mode(start_video_mode);
    display_cursor(1);
    give_back_start_settings();
    call_bios(dos_interrupt, {.ax = high_low(int21::exit_function, break_exit_status)});
    for (;;) {
    }
}
