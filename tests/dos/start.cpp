// START.COM: puts the PC in the state a test starts NUMWORDS.COM from. Its command line is a
// list of INT 10h calls, each AX[:BX[:CX[:DX]]] in hexadecimal, the registers not given 0 (for
// example "0003 1112 1001:0500": mode 3, then the 8 x 8 font, which gives 50 rows on a VGA,
// then border colour 5).
#include "core/text.h"
#include "testing/dos/dos.h"

extern "C" int com_main() {
    uint16_t psp = 0;
    asm volatile("movw %%cs, %0" : "=r"(psp));
    uint8_t length = peek_byte(psp, command_tail_length);
    uint16_t words[4] = {0, 0, 0, 0}; // AX, BX, CX, DX
    int word = 0, digits = 0;
    for (uint16_t i = 0; i <= length; ++i) {
        uint8_t c = i < length ? peek_byte(psp, uint16_t(command_tail + i)) : ' ';
        int d = hex_digit_value(c);
        if (d >= 0) {
            words[word] = uint16_t(words[word] << 4 | d);
            ++digits;
        } else if (c == ':' && word < 3) {
            ++word;
        } else if (digits > 0) {
            call_bios(video_interrupt,
                      {.ax = words[0], .bx = words[1], .cx = words[2], .dx = words[3]});
            words[0] = words[1] = words[2] = words[3] = 0;
            word = digits = 0;
        }
    }
    return 0;
}
