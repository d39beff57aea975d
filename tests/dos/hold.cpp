// HOLD.COM: stays resident holding all the free memory but about as many KB as its command
// line says, for the next program to be given (a decimal number; the environment block the
// shell gives that program, as large as HOLD.COM's own, is counted off too).
#include "platform/bios/int21.h"
#include "testing/dos/dos.h"

namespace {

constexpr uint16_t block_end = 0x02, environment = 0x2C;
constexpr uint16_t block_size = 0x03; // in a memory control block, the paragraph before a block

} // namespace

extern "C" int com_main() {
    uint16_t psp = 0;
    asm volatile("movw %%cs, %0" : "=r"(psp));
    uint8_t length = peek_byte(psp, command_tail_length);
    uint16_t kb = 0;
    for (uint16_t i = 0; i < length; ++i) {
        uint8_t c = peek_byte(psp, uint16_t(command_tail + i));
        if (c >= '0' && c <= '9')
            kb = uint16_t(kb * 10 + (c - '0'));
    }
    uint16_t end = peek_word(psp, block_end);
    uint16_t environment_paragraphs =
        peek_word(uint16_t(peek_word(psp, environment) - 1), block_size);
    // Past what is kept: the free block's control block, then the next program's environment
    // with its control block, then that program's control block and block.
    uint16_t left = uint16_t(kb * 64 + environment_paragraphs + 3);
    uint16_t kept = uint16_t(end - psp - left);
    call_bios(dos_interrupt, {.ax = high_low(int21::stay_resident_function, 0), .dx = kept});
    return 0;
}
