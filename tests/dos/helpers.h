// What the DOSBox test helpers and the host share: the key list FEED.COM types and the
// screen snapshots it takes, as files.
#pragma once

#include <stdint.h>

// KEYS.BIN: a header, then `count` steps.
struct feed_header {
    char magic[4]; // "NWKY"
    uint16_t count;
    uint8_t machine; // one of the feed_machine_ values
    uint8_t unused;
};
constexpr uint8_t feed_machine_other = 0, feed_machine_vga = 1, feed_machine_hercules = 2;

// One step: wait `ticks` timer ticks (18.2 a second), then type `word` (scan code << 8 |
// character), take the snapshot when `word` is snapshot_word, or press Ctrl+Break (INT 1Bh,
// then the zero key word the BIOS stores for it) when it is break_word.
struct feed_step {
    uint16_t word;
    uint16_t ticks;
};
constexpr uint16_t snapshot_word = 0xFFFF, break_word = 0xFFFE;

// SNAP001.BIN, SNAP002.BIN, ...: the snapshots of a run, numbered from 1 in the order of the
// list. Each is a header, then `size` bytes of video memory (the planes one after another).
// FEED.COM writes each where it takes it, when DOS is free to write a file; the last one it
// could not write DUMP.COM writes after the program. A snapshot that could not be taken (the
// one before still unwritten) has no file.
struct snapshot_header {
    char magic[4]; // "NWSN"
    uint16_t mode; // the BIOS's mode byte, or 8 for Hercules graphics
    uint16_t kind; // one of the snapshot_ layouts
    uint32_t size;
    uint16_t plane_size;
    uint8_t columns; // of a text mode, as the BIOS data area gives them
    uint8_t rows;
    uint8_t palette[768]; // the VGA's DAC, red, green, blue of each register, 0 to 63
    // The VGA's attribute controller: the 16 palette registers, then the colour plane enable.
    uint8_t attribute_registers[17];
    uint8_t color_select; // 0040:0066, the CGA's colour select register as last set
    uint16_t number;      // from 1
};
// No padding: the tests' DOS stand-in (stand_in.asm, HEADER_SIZE) writes the same bytes.
static_assert(sizeof(snapshot_header) == 804);
constexpr uint16_t snapshot_text = 0, snapshot_cga = 1, snapshot_planar = 2, snapshot_linear = 3,
                   snapshot_hercules = 4, snapshot_tandy = 5;

// STATE.BIN, written by DUMP.COM after the program has ended: what it left the PC in.
struct machine_state {
    char magic[4];         // "NWST"
    uint8_t mode;          // INT 10h AH=0Fh
    uint8_t columns;       // INT 10h AH=0Fh
    uint8_t rows;          // 0040:0084 plus 1
    uint8_t color_select;  // 0040:0066, the CGA's colour select register as last set
    uint16_t cursor_shape; // 0040:0060: start line high, end line low
    uint16_t unused;
    // On a VGA (vga set), read from the card: the CRT controller's cursor start and end
    // lines (also on an EGA), the attribute mode control register (bit 3: blinking), the 16
    // palette registers and the border, and the DAC.
    uint8_t vga;
    uint8_t cursor_start_line;
    uint8_t cursor_end_line;
    uint8_t mode_control;
    uint8_t palette_registers[17];
    uint8_t mode_control_byte; // 0040:0065, the mode control port's last value
    uint8_t dac[768];
    // What a user sees of the screen and what the next program reads.
    uint8_t keys_waiting;         // key words in the BIOS's keyboard buffer
    uint8_t page;                 // 0040:0062, the page shown
    uint16_t first_key;           // the first of them, or 0
    uint16_t cursor_positions[8]; // 0040:0050, row high, column low, one a page
    uint32_t text_sum;            // FNV-1a of the shown page's cells in a text mode, else 0
    uint32_t font_sum;            // FNV-1a of the text font's shapes (EGA, VGA text), else 0
    uint16_t vesa_mode;           // INT 10h AX=4F03h, or 0 without VBE
    uint8_t misc_output;          // the VGA's miscellaneous output register (3CCh)
    uint8_t crtc[25];             // the VGA's CRT controller registers 0 to 18h
};

// FEED.COM leaves its snapshot's segment in this interrupt vector, with this offset. The
// snapshot's first byte is 'N' while it waits to be written.
constexpr uint8_t snapshot_vector = 0x66;
constexpr uint16_t snapshot_signature = 0x4E57;

// FONTS.BIN: the ROM's 8 x 8 shapes of 0 to 127, those INT 1Fh points at (128 to 255), then
// the 8 x 8, 8 x 14 and 8 x 16 fonts of INT 10h AX=1130h.
constexpr uint32_t font_rom_8 = 0, font_upper_8 = 1024, font_8 = 2048, font_14 = 4096,
                   font_16 = 4096 + 3584, fonts_size = 4096 + 3584 + 4096;
