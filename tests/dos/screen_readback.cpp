/*
 * Turns a snapshot and the font file into one dos_screen, whatever the layout of the video memory.
 * The header's kind decides the path: a text mode's cells are copied as they stand, while a
 * graphics mode is first unpacked to one palette index a pixel, and its text is then recovered by
 * matching each cell's lit pixels against the glyphs. The text and column count filled in here are
 * what chars() and dump() index by.
 */
#include "tests/dos/screen_readback.h"

#include <string.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "testing/screen_dump.h"
#include "tests/dos/helpers.h"

namespace {

// A file that cannot be opened gives an empty vector, which the size check in read_dos_screen
// turns into an empty screen.
std::vector<uint8_t> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct geometry {
    int mode, width, height, columns, rows;
};
constexpr geometry geometries[] = {
    {4, 320, 200, 40, 25},  {5, 320, 200, 40, 25},  {6, 640, 200, 80, 25},  {13, 320, 200, 40, 25},
    {8, 720, 348, 80, 25},  {14, 640, 200, 80, 25}, {15, 640, 350, 80, 25}, {16, 640, 350, 80, 25},
    {18, 640, 480, 80, 30}, {19, 320, 200, 40, 25},
};
// The Tandy's and PCjr's own modes, whose 8 is not the Hercules card's.
constexpr geometry tandy_geometries[] = {
    {8, 160, 200, 20, 25},
    {9, 320, 200, 40, 25},
    {10, 640, 200, 80, 25},
};

} // namespace

// Stops at the right edge, so the string can be shorter than `count`; the row must be one of the
// screen's. In 80 columns, row 2 and column 3 start at text[82].
std::string dos_screen::chars(int row, int column, int count) const {
    std::string out;
    for (int c = column; c < column + count && c <= columns; ++c)
        out.push_back(char(text[size_t(row - 1) * size_t(columns) + size_t(c - 1)]));
    return out;
}

std::string dos_screen::dump() const {
    return screen_dump(mode, rows, [&](int row) {
        std::string line = chars(row, 1, columns);
        // Box-drawing and control characters become '#', so that a failure message stays printable
        // and its columns stay aligned.
        for (char& c : line)
            if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7F)
                c = '#';
        return line;
    });
}

dos_screen read_dos_screen(const std::string& screen_file, const std::string& fonts_file,
                           bool rom_font) {
    dos_screen s;
    std::vector<uint8_t> bytes = file_bytes(screen_file);
    std::vector<uint8_t> fonts = file_bytes(fonts_file);
    snapshot_header header;
    if (bytes.size() < sizeof(header) || fonts.size() < fonts_size)
        return s;
    memcpy(&header, bytes.data(), sizeof(header));
    // The file must hold all the bytes its header counts, or the copy was cut short.
    if (memcmp(header.magic, "NWSN", 4) != 0 || bytes.size() < sizeof(header) + header.size)
        return s;
    const uint8_t* data = bytes.data() + sizeof(header);
    s.attribute_registers.assign(header.attribute_registers, header.attribute_registers + 17);
    s.color_select = header.color_select;
    if (header.kind == snapshot_text) {
        // Any text mode, with the cells the BIOS counted.
        s.mode = header.mode;
        s.columns = header.columns;
        s.rows = header.rows;
        size_t cells = size_t(s.columns) * size_t(s.rows);
        // Two bytes a cell: 80 x 25 needs 4000. A fresh screen is returned because the mode is
        // already set in `s`, and callers take mode -1 as the sign of failure.
        if (header.size < 2 * cells)
            return dos_screen{};
        for (size_t i = 0; i < cells; ++i) {
            s.text.push_back(data[2 * i]);
            s.attributes.push_back(data[2 * i + 1]);
        }
        s.palette.assign(header.palette, header.palette + 768);
        return s;
    }
    bool tandy = header.kind == snapshot_tandy;
    const geometry* table = tandy ? tandy_geometries : geometries;
    size_t table_size = tandy ? std::size(tandy_geometries) : std::size(geometries);
    for (const geometry& g : std::vector<geometry>(table, table + table_size))
        if (g.mode == header.mode) {
            s.mode = g.mode;
            s.width = g.width;
            s.height = g.height;
            s.columns = g.columns;
            s.rows = g.rows;
        }
    // No table entry matched, so the size of the picture is unknown and the pixels cannot be
    // unpacked.
    if (s.mode < 0)
        return s;
    s.palette.assign(header.palette, header.palette + 768);

    s.pixels.assign(size_t(s.width) * size_t(s.height), 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            uint8_t p = 0;
            switch (header.kind) {
            case snapshot_cga: {
                const uint8_t* line = data + (y & 1) * 0x2000 + (y >> 1) * 80;
                if (s.mode == 6)
                    p = uint8_t(line[x / 8] >> (7 - x % 8) & 1);
                else
                    p = uint8_t(line[x / 4] >> (6 - 2 * (x % 4)) & 3);
                break;
            }
            case snapshot_hercules:
                p = uint8_t(data[0x2000 * (y % 4) + 90 * (y / 4) + x / 8] >> (7 - x % 8) & 1);
                break;
            case snapshot_linear:
                p = data[y * 320 + x];
                break;
            case snapshot_tandy: {
                // 160 x 200: two banks of 80 bytes a line; the others four of 160. Pixels from
                // the high bits, 4 bits each; in the 4 colours' mode a pair of bytes holds 8,
                // the low bits in the first.
                int banks = s.mode == 8 ? 2 : 4, line_bytes = s.mode == 8 ? 80 : 160;
                const uint8_t* line = data + (y % banks) * 0x2000 + (y / banks) * line_bytes;
                // x = 9 takes bit 6 of bytes 2 and 3.
                if (s.mode == 10)
                    p = uint8_t((line[x / 8 * 2] >> (7 - x % 8) & 1) |
                                (line[x / 8 * 2 + 1] >> (7 - x % 8) & 1) << 1);
                else
                    p = uint8_t(line[x / 2] >> (x % 2 == 0 ? 4 : 0) & 15);
                break;
            }
            default: // planar
                // The planes follow one another in the file, and plane n gives bit n of the index:
                // a pixel set in planes 0 and 2 is 5.
                for (int plane = 0; plane < 4; ++plane)
                    p |= uint8_t((data[plane * header.plane_size + y * (s.width / 8) + x / 8] >>
                                      (7 - x % 8) &
                                  1)
                                 << plane);
                break;
            }
            s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = p;
        }

    // Each cell's lit pixels, 8 across, against the shapes of the font.
    int cell_height = s.height / s.rows;
    // Without the ROM's font the glyphs fill the cell, so its height also picks the font: 480 / 30
    // gives 16, 350 / 25 gives 14.
    int glyph_height = rom_font ? 8 : cell_height;
    const uint8_t* font = rom_font             ? fonts.data() + font_rom_8
                          : glyph_height == 16 ? fonts.data() + font_16
                          : glyph_height == 14 ? fonts.data() + font_14
                                               : fonts.data() + font_8;
    // The 8 x 8 fonts hold 0 to 127; INT 1Fh points at the shapes of 128 to 255.
    std::map<std::string, uint8_t> shapes;
    for (int c = 255; c >= 0; --c) { // the lowest code wins among equal shapes
        const uint8_t* shape = glyph_height == 8 && c >= 128
                                   ? fonts.data() + font_upper_8 + (c - 128) * glyph_height
                                   : font + c * glyph_height;
        shapes[std::string(reinterpret_cast<const char*>(shape), size_t(glyph_height))] =
            uint8_t(c);
    }
    // Set after the loop, so that a blank cell reads as a space even when a lower code has a blank
    // shape too.
    shapes[std::string(size_t(glyph_height), '\0')] = ' ';
    for (int r = 0; r < s.rows; ++r) {
        int y0 = r * s.height / s.rows, y1 = (r + 1) * s.height / s.rows;
        for (int c = 0; c < s.columns; ++c) {
            int x0 = c * s.width / s.columns;
            std::string shape;
            for (int g = 0; g < glyph_height; ++g) {
                // A stretched glyph row is sampled in its middle.
                int y = glyph_height == cell_height
                            ? y0 + g
                            : y0 + (g * (y1 - y0) + (y1 - y0) / 2) / glyph_height;
                uint8_t bits = 0;
                for (int i = 0; i < 8; ++i)
                    if (s.pixel(x0 + i, y) != 0)
                        bits |= uint8_t(0x80 >> i);
                shape.push_back(char(bits));
            }
            auto found = shapes.find(shape);
            s.text.push_back(found != shapes.end() ? found->second : '?');
        }
    }
    return s;
}
