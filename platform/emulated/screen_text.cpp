// The screen's text cells through code page 437.
#include "platform/emulated/screen_text.h"

#include "core/cp437.h"

// Turns the cells into text row by row, counting rows and columns from 1; a character of 0 becomes
// a space, so it can be trimmed too.
std::string screen_text(const pc_machine& pc) {
    std::string out;
    const pc_mode& mode = pc.mode();
    for (int16_t r = 1; r <= mode.rows; ++r) {
        size_t start = out.size();
        for (int16_t c = 1; c <= mode.columns; ++c) {
            uint8_t ch = pc.cell(r, c).character;
            char bytes[3];
            out.append(bytes, size_t(utf8_of_cp437(ch == 0 ? ' ' : ch, bytes)));
        }
        // Stopping at start keeps an all-blank row as a bare newline.
        while (out.size() > start && out.back() == ' ')
            out.pop_back();
        out.push_back('\n');
    }
    return out;
}
