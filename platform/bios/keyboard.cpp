// The keyboard service over INT 16h.
#include "platform/keyboard.h"

#include "platform/bios/breaks.h"
#include "platform/bios/graphics_cursor.h"
#include "platform/bios/int16.h"

int16_t keyboard_service(int16_t service) {
    switch (service) {
    case keyboard_read: {
        uint16_t word = wait_for_key();
        return word == 0 ? keyboard_zero_word : int16_t(word);
    }
    case keyboard_peek: {
        uint16_t word = 0;
        if (!int16::peek_key(word)) {
            check_break(0xFFFF); // a Ctrl+Break whose zero word was taken already
            return 0;
        }
        check_break(word);
        return word == 0 ? keyboard_zero_word : int16_t(word);
    }
    case keyboard_shift:
        return int16::shift_flags();
    default:
        return 0;
    }
}

// The PC's keyboard never ends.
int16_t input_ended() {
    return 0;
}
