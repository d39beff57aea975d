// The keyboard service over INT 16h.
#include "platform/keyboard.h"

#include "platform/bios/bios.h"
#include "platform/bios/breaks.h"

namespace {
constexpr uint8_t read_key_function = 0x00;
constexpr uint8_t peek_key_function = 0x01;
constexpr uint8_t shift_flags_function = 0x02;
} // namespace

int16_t keyboard_service(int16_t service) {
    switch (service) {
    case keyboard_read: {
        uint16_t word =
            check_break(call_bios(keyboard_interrupt, {.ax = high_low(read_key_function, 0)}).ax);
        return word == 0 ? int16_t(-1) : int16_t(word);
    }
    case keyboard_peek: {
        bios_registers r = call_bios(keyboard_interrupt, {.ax = high_low(peek_key_function, 0)});
        if (r.flags & zero_flag) {
            check_break(0xFFFF); // a Ctrl+Break whose zero word was taken already
            return 0;
        }
        check_break(r.ax);
        return r.ax == 0 ? int16_t(-1) : int16_t(r.ax);
    }
    case keyboard_shift:
        return int16_t(call_bios(keyboard_interrupt, {.ax = high_low(shift_flags_function, 0)}).ax &
                       0xFF);
    default:
        return 0;
    }
}

// The PC's keyboard never ends.
int16_t input_ended() {
    return 0;
}
