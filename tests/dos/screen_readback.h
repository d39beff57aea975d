// Reads back what FEED.COM copied of a DOS screen: its text (from the cells of a text mode,
// or by matching the pixels of each cell against the machine's fonts) and its pixels.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct dos_screen {
    int mode = -1;
    int width = 0; // pixels; 0 in a text mode
    int height = 0;
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> text;       // code page 437 bytes, row by row; '?' where none matched
    std::vector<uint8_t> attributes; // text modes only
    std::vector<uint8_t> pixels;     // palette indexes, graphics modes only
    std::vector<uint8_t> palette;    // the VGA's DAC, 768 bytes, when it was read
    // The VGA's 16 palette registers and its colour plane enable, when they were read.
    std::vector<uint8_t> attribute_registers;
    uint8_t color_select = 0; // the CGA's colour select byte of the BIOS data area

    uint8_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // `count` characters from (row, column), 1-based.
    std::string chars(int row, int column, int count) const;
    // All rows, numbered, for failures.
    std::string dump() const;
};

// Reads a snapshot (SNAP001.BIN, ...) and FONTS.BIN. A text mode has the columns and rows the BIOS
// counted. The CGA and Hercules machines draw text from the ROM's 8 x 8 shapes (Hercules stretched
// to its 14-line cells); the others from the font that fits the cell. An empty screen (mode -1)
// when the files are missing or short.
dos_screen read_dos_screen(const std::string& screen_file, const std::string& fonts_file,
                           bool rom_font);
