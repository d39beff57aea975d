// The start screen kept in one packed area, and put back after the start mode is entered again.
#include "platform/bios/start_screen.h"

#include "platform/bios/bios.h"
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/bios/text_font.h"
#include "platform/bios/vga_registers.h"
#include "platform/video.h"

namespace {

constexpr uint16_t pages = 8;

// The cells are packed in runs, each led by a byte: below repeat_code, that many plus one
// cells follow as they are (up to longest_copy); from it on, one cell stands for the byte
// less repeat_code plus min_repeat equal cells (up to longest_repeat).
constexpr uint8_t repeat_code = 128;
constexpr uint16_t longest_copy = 128, min_repeat = 2, longest_repeat = 129;

struct kept_screen {
    uint8_t page;
    uint16_t cursor_positions[pages];
    uint16_t segment;    // of the cells' video memory
    uint16_t cells;      // 0 when none are kept
    uint8_t font_height; // 0 when no font is kept
    uint8_t font_first;  // the first character kept
    uint16_t font_count; // and how many from it
    uint16_t font_at;    // where in the area
};

kept_screen kept;
uint8_t area[start_screen_bytes];

uint16_t data_segment() {
    uint16_t segment;
    asm volatile("movw %%ds, %0" : "=r"(segment));
    return segment;
}

bool mono_memory() {
    return peek_word(bios_data_segment, bios_crtc_port) == mono_crtc_port;
}

uint16_t cell(uint16_t offset, uint16_t i) {
    return peek_word(kept.segment, uint16_t(offset + 2 * i));
}

// The page's cells packed into the area from `at` on; false when they do not fit.
bool pack_cells(uint16_t offset, uint16_t& at) {
    for (uint16_t i = 0; i < kept.cells;) {
        uint16_t word = cell(offset, i), run = 1;
        while (i + run < kept.cells && run < longest_repeat &&
               cell(offset, uint16_t(i + run)) == word)
            ++run;
        if (run >= min_repeat) {
            if (at + 3 > start_screen_bytes)
                return false;
            area[at++] = uint8_t(repeat_code + run - min_repeat);
            area[at++] = uint8_t(word & 0xFF);
            area[at++] = uint8_t(word >> 8);
            i = uint16_t(i + run);
            continue;
        }
        uint16_t end = uint16_t(i + 1);
        while (end < kept.cells && end - i < longest_copy &&
               !(end + 1 < kept.cells && cell(offset, end) == cell(offset, uint16_t(end + 1))))
            ++end;
        if (at + 1 + 2 * (end - i) > start_screen_bytes)
            return false;
        area[at++] = uint8_t(end - i - 1);
        for (; i < end; ++i) {
            uint16_t w = cell(offset, i);
            area[at++] = uint8_t(w & 0xFF);
            area[at++] = uint8_t(w >> 8);
        }
    }
    return true;
}

void unpack_cells(uint16_t offset) {
    uint16_t at = 0;
    for (uint16_t i = 0; i < kept.cells;) {
        uint8_t code = area[at++];
        if (code >= repeat_code) {
            uint16_t run = uint16_t(code - repeat_code + min_repeat);
            uint16_t word = uint16_t(area[at] | area[at + 1] << 8);
            at = uint16_t(at + 2);
            fill_far_words(kept.segment, uint16_t(offset + 2 * i), run, word);
            i = uint16_t(i + run);
        } else {
            for (uint16_t n = uint16_t(code + 1); n > 0; --n, ++i, at = uint16_t(at + 2))
                poke_word(kept.segment, uint16_t(offset + 2 * i),
                          uint16_t(area[at] | area[at + 1] << 8));
        }
    }
}

// The ROM's shapes of `height` lines, or false where the ROM has no font of that height.
bool rom_font(uint8_t height, uint16_t& segment, uint16_t& offset) {
    uint8_t which = height == 8    ? int10::font_8x8_pointer
                    : height == 14 ? int10::font_8x14_pointer
                    : height == 16 ? int10::font_8x16_pointer
                                   : 0;
    if (which == 0)
        return false;
    bios_registers r = int10::call(int10::font_function, int10::font_information_subfunction,
                                   {.bx = high_low(which, 0)});
    segment = r.es;
    offset = r.bp;
    return true;
}

// The characters from the first to the last whose shapes in the card differ from the ROM's
// (all of them where the ROM has none of this height), kept in the area from `at` on.
void note_font(uint16_t at) {
    uint8_t height = peek_byte(bios_data_segment, bios_character_height);
    if (height == 0 || height > 32)
        return;
    bool mono = mono_memory();
    uint16_t rom_segment = 0, rom_offset = 0;
    int16_t first = 0, last = 255;
    if (rom_font(height, rom_segment, rom_offset)) {
        first = -1;
        open_text_font();
        for (int16_t c = 0; c < 256; ++c) {
            if (!far_bytes_equal(rom_segment, uint16_t(rom_offset + c * height),
                                 graphics_memory_segment, text_font_offset(uint8_t(c)), height)) {
                if (first < 0)
                    first = c;
                last = c;
            }
        }
        close_text_font(mono);
        if (first < 0)
            return; // the ROM's own
    }
    uint16_t count = uint16_t(last - first + 1);
    if (at + count * height > start_screen_bytes)
        return;
    read_text_font(uint8_t(first), count, height, mono, area + at);
    kept.font_height = height;
    kept.font_first = uint8_t(first);
    kept.font_count = count;
    kept.font_at = at;
}

bool has_pages() {
    return screen.adapter != adapter_monochrome && screen.adapter != adapter_hercules;
}

} // namespace

void note_start_screen() {
    kept.page = has_pages() ? peek_byte(bios_data_segment, bios_page) : 0;
    for (uint16_t p = 0; p < pages; ++p)
        kept.cursor_positions[p] =
            peek_word(bios_data_segment, uint16_t(bios_cursor_positions + 2 * p));
    if (screen.graphics() || detected.vesa_graphics)
        return;
    kept.segment = mono_memory() ? mono_memory_segment : color_memory_segment;
    kept.cells = uint16_t(screen.columns * screen.rows);
    uint16_t at = 0;
    if (!pack_cells(peek_word(bios_data_segment, bios_page_offset), at)) {
        kept.cells = 0;
        at = 0;
    }
    if (screen.adapter == adapter_ega || screen.adapter == adapter_vga)
        note_font(at);
}

void give_back_start_screen() {
    // An EGA's cursor lines after a font of other rows (43 with 8 lines) are those the mode set
    // left, which the card does not let be read back and INT 10h function 1 then sets another way
    // (06h-07h for 0607h where the start had 0Bh-0Ch): the mode and its font entered once more,
    // the cursor's shape left to them where it is the start's.
    bool shape_set = false;
    if (screen.adapter == adapter_ega && !screen.graphics() && detected.font_height != 0 &&
        detected.start_rows != screen.mode->rows) {
        int10::set_mode(uint8_t(screen.start_mode));
        int10::load_text_font(detected.font_height);
        shape_set = true;
    }
    if (kept.font_height != 0) {
        int10::call(int10::font_function, int10::load_user_font_subfunction,
                    {.bx = high_low(kept.font_height, 0),
                     .cx = kept.font_count,
                     .dx = kept.font_first,
                     .bp = uint16_t(uintptr_t(area + kept.font_at)),
                     .es = data_segment()});
        shape_set = true;
    }
    if (shape_set && peek_word(bios_data_segment, bios_cursor_shape) != detected.cursor_shape)
        show_cursor_shape();
    if (kept.page != 0)
        int10::call(int10::select_page_function, kept.page);
    if (kept.cells != 0)
        unpack_cells(peek_word(bios_data_segment, bios_page_offset));
    for (uint16_t p = 0; p < pages; ++p)
        poke_word(bios_data_segment, uint16_t(bios_cursor_positions + 2 * p),
                  kept.cursor_positions[p]);
    int10::call(int10::set_cursor_position_function, 0,
                {.bx = high_low(kept.page, 0), .dx = kept.cursor_positions[kept.page]});
}
