// The PC's own interfaces in real mode: software interrupts, memory outside the program's
// segment, and I/O ports.
//
// The .COM runs in one 64 KB segment (CS = DS = ES = SS); FS reaches any other.
#pragma once

#include <stdint.h>

// The registers an interrupt gets and gives back.
struct bios_registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, es = 0, flags = 0;
};

extern "C" {
// Loaded before and stored after every interrupt that bios_interrupt raises.
extern bios_registers bios_call_registers;
// Raises software interrupt `number` (start.S).
void bios_interrupt(uint32_t number);
}

constexpr uint8_t video_interrupt = 0x10;
constexpr uint8_t equipment_interrupt = 0x11;
constexpr uint8_t keyboard_interrupt = 0x16;
constexpr uint8_t dos_interrupt = 0x21;

// Interrupt vectors that the program and its test helpers hook or read (at 0000:4 * vector).
constexpr uint8_t ctrl_break_vector = 0x1B; // the BIOS calls it on Ctrl+Break
constexpr uint8_t timer_tick_vector = 0x1C; // the BIOS calls it 18.2 times a second
constexpr uint8_t upper_font_vector = 0x1F; // the 8 x 8 shapes of characters 128 to 255
constexpr uint8_t dos_break_vector = 0x23;  // DOS calls it on Ctrl+C and Ctrl+Break

// The ROM's 8 x 8 shapes of characters 0 to 127, where every PC's BIOS keeps them.
constexpr uint16_t rom_font_segment = 0xF000, rom_font_offset = 0xFA6E;
// The BIOS data area: what the BIOS keeps of the screen, read (and, for the Hercules card's
// graphics, kept up to date) by programs.
constexpr uint16_t bios_data_segment = 0x0040;
constexpr uint16_t bios_key_buffer_head = 0x001A;  // word: the keyboard buffer's next key
constexpr uint16_t bios_key_buffer_tail = 0x001C;  // word: where the next key typed goes
constexpr uint16_t bios_mode = 0x0049;             // byte: the mode in force
constexpr uint16_t bios_columns = 0x004A;          // word: text columns of the mode in force
constexpr uint16_t bios_page_offset = 0x004E;      // word: where the page shown starts
constexpr uint16_t bios_cursor_positions = 0x0050; // 8 words: row high, column low, one a page
constexpr uint16_t bios_cursor_shape = 0x0060;     // word: start line high, end line low
constexpr uint16_t bios_page = 0x0062;             // byte: the page shown
constexpr uint16_t bios_crtc_port = 0x0063;        // word: the CRT controller's index port
constexpr uint16_t bios_mode_control = 0x0065;     // byte: the mode control port's last value
constexpr uint16_t bios_color_select = 0x0066;     // byte: the CGA's colour select register's value
constexpr uint16_t bios_ticks = 0x006C;            // word: the low half of the ticks since midnight
constexpr uint16_t bios_rows_minus_1 = 0x0084;     // byte: text rows - 1, EGA and later
constexpr uint16_t bios_character_height = 0x0085; // word: scan lines of the text font, EGA on

// Text cursor shapes (INT 10h function 1): start line high, end line low.
constexpr uint16_t cursor_shape_color = 0x0607; // the colour cards' underline
constexpr uint16_t cursor_shape_mono = 0x0B0C;  // the monochrome cards' underline
constexpr uint16_t cursor_shape_hidden = 0x2000;

constexpr uint16_t carry_flag = 0x0001;
constexpr uint16_t zero_flag = 0x0040;

inline bios_registers call_bios(uint8_t number, const bios_registers& in) {
    bios_call_registers = in;
    bios_interrupt(number);
    return bios_call_registers;
}

constexpr uint16_t high_low(uint8_t high, uint8_t low) {
    return uint16_t(high << 8 | low);
}

// Bytes and words anywhere in the first megabyte.
inline uint8_t peek_byte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(uint32_t(offset)));
    return value;
}

inline uint16_t peek_word(uint16_t segment, uint16_t offset) {
    uint16_t value;
    asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0"
                 : "=r"(value)
                 : "r"(segment), "r"(uint32_t(offset)));
    return value;
}

inline void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %1, %%fs:(%2)"
                 :
                 : "r"(segment), "q"(value), "r"(uint32_t(offset))
                 : "memory");
}

inline void poke_word(uint16_t segment, uint16_t offset, uint16_t value) {
    poke_byte(segment, offset, uint8_t(value & 0xFF));
    poke_byte(segment, uint16_t(offset + 1), uint8_t(value >> 8));
}

// `count` words of `value` from segment:offset on.
inline void fill_far_words(uint16_t segment, uint16_t offset, uint16_t count, uint16_t value) {
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosw\n\tpopw %%es"
                 : "+D"(offset), "+c"(count)
                 : "r"(segment), "a"(value)
                 : "memory");
}

// True when the `count` (1 or more) bytes at a_segment:a_offset are those at b_segment:b_offset.
inline bool far_bytes_equal(uint16_t a_segment, uint16_t a_offset, uint16_t b_segment,
                            uint16_t b_offset, uint16_t count) {
    bool equal;
    uint32_t a = a_offset, b = b_offset, n = count;
    asm volatile("pushw %%es\n\t"
                 "movw %w4, %%fs\n\t"
                 "movw %w5, %%es\n\t"
                 "fs repe cmpsb\n\t"
                 "popw %%es"
                 : "=@ccz"(equal), "+S"(a), "+D"(b), "+c"(n)
                 : "r"(a_segment), "r"(b_segment)
                 : "memory");
    return equal;
}

inline uint8_t in_port(uint16_t port) {
    uint8_t value;
    asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

inline void out_port(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

// An indexed register of the EGA's and VGA's sequencer, graphics or CRT controller: the index
// at `port`, the value at the port after it.
inline void out_indexed(uint16_t port, uint8_t index, uint8_t value) {
    out_port(port, index);
    out_port(uint16_t(port + 1), value);
}
