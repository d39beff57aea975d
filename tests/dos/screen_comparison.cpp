// The emulated PC held to a DOS machine's screens: the key scripts, the emulated waits and
// the comparisons of tests/dos/screen_comparison.h.
#include "tests/dos/screen_comparison.h"

#include <stdio.h>

#include "platform/common/geometry.h"
#include "platform/common/modes.h"
#include "platform/emulated/font.h"
#include "platform/emulated/picture.h"
#include "platform/front_ends/numshot/key_script.h"
#include "platform/front_ends/numshot/png_file.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"
#include "shell/program.h"

// Looks each character up in the US layout, so the result has one key word for each character of
// the text, '\r' included.
std::vector<uint16_t> typed(const std::string& text) {
    std::vector<uint16_t> words;
    for (char c : text)
        words.push_back(us_key(uint8_t(c)).word);
    return words;
}

namespace {

// Joins the parts in order, so that raw key words can stand between stretches of typed text, as
// alpha_and_blank needs.
std::vector<uint16_t> concatenated(const std::vector<std::vector<uint16_t>>& parts) {
    std::vector<uint16_t> words;
    for (const std::vector<uint16_t>& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}

} // namespace

// The names become part of GoogleTest's test names and of the picture files' names, so they must
// be unique and hold nothing but letters, digits and underscores.
const key_list key_lists[key_list_count] = {
    {"menu", {key_word_down, key_word_down, key_word_up, us_key('q').word}},
    {"albanian", typed("a21\r\rq")},
    {"english", typed("e2147483647\r\rq")},
    {"french", typed("f80\r\rq")},
    {"italian", typed("i1001\r\rq")},
    {"information", typed("nxq")},
    // Alpha (E0h) and the non-breaking blank (FFh), typed with Alt on the keypad as
    // characters with no scan code, go into the number as any character does.
    {"alpha_and_blank",
     concatenated({typed("e1"), {0x00E0}, typed("2"), {0x00FF}, typed("3\r\rq")})},
};

// GoogleTest finds this by argument-dependent lookup when it prints a test's parameter; without it
// the struct would be shown as raw bytes.
void PrintTo(const key_list& keys, std::ostream* out) {
    *out << keys.name;
}

namespace {

// Chooses by the machine's name. A name that matches none of the three tests gets the Hercules
// card in its mono text mode, so a new machine needs its own branch here.
pc_config emulated_pc_of(const machine& m) {
    std::string name = m.name;
    if (name == "vgaonly")
        return {adapter_vga, 256, video_mode_text_80};
    if (name == "ega")
        return {adapter_ega, 256, video_mode_text_80};
    if (name == "cga")
        return {adapter_cga, 16, video_mode_text_80};
    return {adapter_hercules, 64, video_mode_text_mono};
}

// The states a DOS snapshot may catch while the information lines are being written again:
// starting from the settled screen, one snapshot after each character, in the order of info_lines.
// The drawing calls take no machine and work on the attached PC, so a copy is attached for the
// while and the former one put back at the end.
std::vector<screen_snapshot> round_of_information_screen(const pc_machine& settled) {
    std::vector<screen_snapshot> states;
    pc_machine pc = settled;
    // The copy is drawn on from inside the key script's own wait, so it must not report back to
    // that script.
    pc.attach(nullptr);
    pc_machine* before = attached_pc();
    attach_pc(&pc);
    for (const info_line& line : info_lines) {
        set_text_position(line.row, info_column);
        for (const char* c = line.text; *c != 0; ++c) {
            // out_text takes a string ending in zero; a string of one character lets a snapshot be
            // taken between any two.
            char one[2] = {*c, 0};
            out_text(one);
            states.push_back(take_snapshot(pc));
        }
    }
    attach_pc(before);
    return states;
}

// Plays the keys to the program and keeps what the screen may look like at each wait. Entry k of
// before_key belongs to the wait at which k keys have been typed, the same index the DOS run's
// snapshots have.
class recorder : public key_script {
public:
    explicit recorder(const std::vector<pc_key>& keys) : key_script(keys) {}
    std::vector<emulated_wait> before_key;
    void write_output(const char*, size_t) override {}

private:
    void at_wait(const pc_machine& pc, bool, bool polling) override {
        // typed() here is the key script's count of keys, which hides the free function of that
        // name.
        if (before_key.size() <= typed())
            before_key.resize(typed() + 1);
        emulated_wait& wait = before_key[typed()];
        // Assigning replaces what an earlier wait at the same count left, so the last one stands.
        // The settled screen must come first: the callers take front() for the mode, the reported
        // differences and the picture.
        wait.screens = {take_snapshot(pc)};
        if (polling)
            for (screen_snapshot& s : round_of_information_screen(pc))
                wait.screens.push_back(std::move(s));
    }
};

} // namespace

// Runs the whole program in this process on an emulated PC, with the recorder supplying the keys,
// and returns when numwords_main does. The recorder has to be attached before the program starts,
// or the first wait would be lost.
std::vector<emulated_wait> emulated_waits(const machine& m, const key_list& keys) {
    std::vector<pc_key> pc_keys;
    for (uint16_t w : keys.words)
        pc_keys.push_back(pc_key{w, 0});
    pc_machine pc(emulated_pc_of(m));
    recorder r(pc_keys);
    pc.attach(&r);
    attach_pc(&pc);
    numwords_main();
    // The PC is a local; left attached, the global pointer would outlive it.
    attach_pc(nullptr);
    return r.before_key;
}

namespace {

// The VGA's attribute controller after a mode set: which DAC register each of 16 colours uses.
constexpr int dac_register[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The colour as 0x00BBGGRR with the DAC's own 0 to 63 in each byte, so pure red is 0x00003F. The
// palette must hold all 768 bytes, which compare() checks before it sets `dac`.
int32_t dos_color(const dos_screen& d, int index) {
    // In mode 19 the index is the DAC register itself. In the other modes it goes through the
    // attribute controller first: colour 6 uses register 20, whose red is at byte 60.
    int r = d.mode == 19 ? index : dac_register[index & 15];
    return d.palette[size_t(3 * r)] | d.palette[size_t(3 * r + 1)] << 8 |
           d.palette[size_t(3 * r + 2)] << 16;
}

// The palette indexes the DOS machine shows for the emulated state: its pixels, with each
// cell's character drawn in the machine's own font (the ROM's 8 x 8 on CGA and Hercules,
// stretched to the Hercules cells as NUMWORDS.COM draws them).
std::vector<uint8_t> expected_pixels(const screen_snapshot& e, const std::vector<uint8_t>& fonts,
                                     bool rom_font) {
    std::vector<uint8_t> out = e.pixels;
    for (int16_t row = 1; row <= e.rows; ++row)
        for (int16_t column = 1; column <= e.columns; ++column) {
            const pc_cell& cell = e.cell(row, column);
            // Character 0 marks a cell with no text to draw; its pixels stay as the emulated PC
            // has them.
            if (cell.character == 0)
                continue;
            pixel_box box = text_cell_pixels(row, column, e.width, e.height, e.columns, e.rows);
            int height = box.bottom - box.top;
            for (int y = box.top; y < box.bottom; ++y) {
                uint8_t bits;
                int line = y - box.top;
                uint8_t c = cell.character;
                if (rom_font) {
                    line = line * 8 / height;
                    bits = c < 128 ? fonts[font_rom_8 + c * 8u + size_t(line)]
                                   : fonts[font_upper_8 + (c - 128) * 8u + size_t(line)];
                } else {
                    // The height is also the number of bytes a character takes, so a cell that is
                    // neither 16 nor 14 lines high must be 8. Character 65 in a 16-line cell
                    // starts at 7680 + 65 * 16 = 8720.
                    uint32_t font = height == 16 ? font_16 : height == 14 ? font_14 : font_8;
                    bits = fonts[font + c * uint32_t(height) + uint32_t(line)];
                }
                for (int dot = 0; dot < 8 && box.left + dot < box.right; ++dot) {
                    size_t at = size_t(y) * size_t(e.width) + size_t(box.left + dot);
                    // Bit 7 is the leftmost dot. A dot colours only a pixel of index 0, so lines
                    // and fills already in the picture stay on top of the text.
                    if ((bits & (0x80 >> dot)) && out[at] == 0)
                        out[at] = cell.color;
                }
            }
        }
    return out;
}

// Text cells as pixels, 8 x 16 each in the emulated font, colours from `colors`.
pc_picture text_picture(const std::vector<uint8_t>& characters,
                        const std::vector<uint8_t>& attributes, int columns, int rows,
                        const std::vector<int32_t>& colors) {
    pc_picture p = blank_picture(columns * 8, rows * 16);
    for (int i = 0; i < columns * rows; ++i)
        for (int line = 0; line < 16; ++line)
            for (int dot = 0; dot < 8; ++dot) {
                bool lit = pc_font_16[characters[size_t(i)]][line] & (0x80 >> dot);
                // The low four bits colour the lit dots, bits 4 to 6 the rest: 1Eh gives 14 on 1.
                // Bit 7 is left out of the picture.
                int index = lit ? attributes[size_t(i)] & 0x0F : attributes[size_t(i)] >> 4 & 0x07;
                put_color_value(p, (i % columns) * 8 + dot, (i / columns) * 16 + line,
                                colors[size_t(index)]);
            }
    return p;
}

} // namespace

// Three panels of the emulated picture's size, so both pictures must have the same size. At 640
// wide they start at x = 0, 644 and 1288. The third is white where any of red, green or blue
// differs, and elsewhere the emulated picture at a quarter of its brightness, to show where on the
// screen a difference lies.
pc_picture side_by_side(const pc_picture& emulated, const pc_picture& dos) {
    constexpr int gap = 4;
    int w = emulated.width, h = emulated.height;
    pc_picture p = blank_picture(3 * w + 2 * gap, h);
    // The panels overwrite all of this grey but the two gaps.
    for (size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = 0x40;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t from = (size_t(y) * size_t(w) + size_t(x)) * 3;
            bool differs = false;
            for (int k = 0; k < 3; ++k) {
                uint8_t a = emulated.rgb[from + size_t(k)], b = dos.rgb[from + size_t(k)];
                differs |= a != b;
                p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3 + size_t(k)] = a;
                p.rgb[(size_t(y) * size_t(p.width) + size_t(w + gap + x)) * 3 + size_t(k)] = b;
            }
            for (int k = 0; k < 3; ++k)
                p.rgb[(size_t(y) * size_t(p.width) + size_t(2 * (w + gap) + x)) * 3 + size_t(k)] =
                    differs ? 255 : uint8_t(emulated.rgb[from + size_t(k)] / 4);
        }
    return p;
}

namespace {

// Stops adding once the text has reached 2000 characters, which keeps a wholly different screen
// readable. The first note always goes in, so empty differences still mean a match.
void note(comparison& c, const std::string& line) {
    if (c.differences.size() < 2000)
        c.differences += "  " + line + "\n";
}

// Compares cell by cell; the DOS screen must have as many cells as the emulated one, so callers
// check mode and size first.
comparison compare_text(const screen_snapshot& e, const dos_screen& d, bool dac, bool pictures) {
    comparison c;
    std::vector<uint8_t> characters, attributes;
    for (const pc_cell& cell : e.cells) {
        characters.push_back(cell.character);
        // Packs the colours as a text attribute byte, 14 on 1 becoming 1Eh. Bit 7 is never set
        // here, so a DOS cell that has it counts as differing.
        attributes.push_back(uint8_t((cell.color & 0x0F) | (cell.background & 0x07) << 4));
    }
    int differing = 0;
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] != d.text[i] || attributes[i] != d.attributes[i]) {
            char line[128];
            snprintf(line, sizeof(line),
                     "row %zu column %zu: emulated %02X in %02X, DOS %02X in %02X",
                     i / size_t(e.columns) + 1, i % size_t(e.columns) + 1, characters[i],
                     attributes[i], d.text[i], d.attributes[i]);
            // Counts on after the tenth, so that the total noted below is right though ten cells
            // at most are listed.
            if (differing++ < 10)
                note(c, line);
        }
    if (differing > 0)
        note(c, std::to_string(differing) + " cells differ");
    if (!pictures)
        return c;
    std::vector<int32_t> dos_colors = e.palette;
    if (dac)
        for (int i = 0; i < 16; ++i)
            dos_colors[size_t(i)] = dos_color(d, i);
    c.emulated = text_picture(characters, attributes, e.columns, e.rows, e.palette);
    c.dos = text_picture(d.text, d.attributes, e.columns, e.rows, dos_colors);
    return c;
}

// While a line is read in a graphics mode the DOS program draws the text cursor itself: a
// blinking underline in the text colour over the two bottom lines of the cell at the text
// position. The pixels with it shown.
std::vector<uint8_t> with_underline(const screen_snapshot& e, std::vector<uint8_t> pixels) {
    pixel_box box =
        text_cell_pixels(e.position.row, e.position.column, e.width, e.height, e.columns, e.rows);
    // The mask keeps the colour within the mode's range and relies on the number of colours being
    // a power of two: with 4 colours, text colour 7 becomes 3.
    uint8_t color = uint8_t(e.text_color & (find_pc_mode(e.mode)->colors - 1));
    for (int y = box.bottom - 2; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            pixels[size_t(y) * size_t(e.width) + size_t(x)] = color;
    return pixels;
}

comparison compare_graphics(const screen_snapshot& e, const dos_screen& d,
                            const std::vector<uint8_t>& fonts, bool rom_font, bool dac,
                            bool pictures) {
    comparison c;
    std::vector<uint8_t> expected = expected_pixels(e, fonts, rom_font);
    if (e.cursor) { // caught in the underline's lit half
        // The blink may be in either half when the snapshot is taken. The underlined screen is
        // accepted only if it matches whole; otherwise the differences are listed against the
        // screen without it.
        std::vector<uint8_t> underlined = with_underline(e, expected);
        if (underlined == d.pixels)
            expected = underlined;
    }
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != d.pixels[i]) {
            char line[128];
            snprintf(line, sizeof(line), "pixel (%zu, %zu): emulated %d, DOS %d",
                     i % size_t(e.width), i / size_t(e.width), expected[i], d.pixels[i]);
            if (differing++ < 10)
                note(c, line);
        }
    if (differing > 0)
        note(c, std::to_string(differing) + " pixels differ");
    // Where the pixels differ, the characters the DOS screen's cells read as (a cell with
    // lines drawn over it, or a Hercules cell of 13 lines, may read as none).
    for (int16_t row = 1; row <= e.rows && differing > 0; ++row)
        for (int16_t column = 1; column <= e.columns; ++column) {
            uint8_t mine = e.cell(row, column).character;
            uint8_t theirs = d.text[size_t(row - 1) * size_t(e.columns) + size_t(column - 1)];
            // Cells where the emulated PC has no character are passed over, since lines and fills
            // there could read as anything.
            if (mine != 0 && mine != theirs)
                note(c, "row " + std::to_string(row) + " column " + std::to_string(column) +
                            ": emulated character " + std::to_string(mine) + ", DOS " +
                            std::to_string(theirs));
        }
    if (!pictures)
        return c;
    c.emulated = blank_picture(e.width, e.height);
    c.dos = blank_picture(e.width, e.height);
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            size_t i = size_t(y) * size_t(e.width) + size_t(x);
            put_color_value(c.emulated, x, y, e.palette[expected[i]]);
            // Without a DAC to read, the DOS indexes are shown in the emulated palette, so the
            // pictures differ just where indexes give different colours.
            put_color_value(c.dos, x, y, dac ? dos_color(d, d.pixels[i]) : e.palette[d.pixels[i]]);
        }
    return c;
}

// On the VGA: the DAC registers of the mode's colours hold the emulated palette.
void compare_dac(const screen_snapshot& e, const dos_screen& d, comparison& c) {
    int colors = d.mode == 19 ? 256 : 16;
    // Compares six bits of each colour, the width of a DAC register. A mismatch here fails the
    // comparison even when all cells or pixels agree.
    for (int i = 0; i < colors; ++i)
        if (dos_color(d, i) != (e.palette[size_t(i)] & 0x3F3F3F)) {
            char line[128];
            snprintf(line, sizeof(line), "colour %d: emulated %06X, DAC %06X (0x00BBGGRR)", i,
                     unsigned(e.palette[size_t(i)]), unsigned(dos_color(d, i)));
            note(c, line);
        }
}

} // namespace

// A width of 0 marks a text mode snapshot. Both screens must already agree in mode, columns and
// rows, as nothing here checks it. The DAC counts on a VGA whose whole palette was read; on other
// machines the comparison rests on indexes alone.
comparison compare(const screen_snapshot& e, const dos_screen& d, const std::vector<uint8_t>& fonts,
                   const machine& m, bool pictures) {
    bool dac = m.feed == feed_machine_vga && d.palette.size() == 768;
    comparison c = e.width == 0 ? compare_text(e, d, dac, pictures)
                                : compare_graphics(e, d, fonts, draws_rom_font(m), dac, pictures);
    if (dac)
        compare_dac(e, d, c);
    return c;
}

// Returns an empty string as soon as one of the wait's possible screens matches. The wait must
// hold at least one screen, since the settled one in front is what a failure is reported and drawn
// against.
std::string wait_differences(const emulated_wait& wait, const dos_screen& d,
                             const std::vector<uint8_t>& fonts, const machine& m,
                             const std::string& picture) {
    // Pictures are left out of the search, as the information screen adds one state for each
    // character of its lines.
    for (const screen_snapshot& state : wait.screens)
        if (compare(state, d, fonts, m, false).differences.empty())
            return "";
    comparison c = compare(wait.screens.front(), d, fonts, m, true);
    std::string written = write_png(side_by_side(c.emulated, c.dos), picture);
    return c.differences + "emulated | DOS | difference: " + picture +
           (written.empty() ? "" : " (not written: " + written + ")") + "\n";
}
