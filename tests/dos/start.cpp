// START.COM: puts the PC in the state a test starts NUMWORDS.COM from. Its command line is a
// list of hexadecimal words, each the AX of one INT 10h call made with BX = 0 (for example
// "0003 1112": mode 3, then the 8 x 8 font, which gives 50 rows on a VGA).
#include "core/text.h"
#include "tests/dos/dos.h"

namespace {

constexpr uint16_t command_tail_length = 0x80, command_tail = 0x81;

} // namespace

extern "C" int com_main() {
    uint16_t psp = 0;
    asm volatile("movw %%cs, %0" : "=r"(psp));
    uint8_t length = peek_byte(psp, command_tail_length);
    uint16_t word = 0;
    int digits = 0;
    for (uint16_t i = 0; i <= length; ++i) {
        int d = i < length ? hex_digit_value(peek_byte(psp, uint16_t(command_tail + i))) : -1;
        if (d >= 0) {
            word = uint16_t(word << 4 | d);
            ++digits;
        } else if (digits > 0) {
            call_bios(video_interrupt, {.ax = word, .bx = 0});
            word = 0;
            digits = 0;
        }
    }
    return 0;
}
