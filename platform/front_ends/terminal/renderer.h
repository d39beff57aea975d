// Draws the virtual PC's screen in a terminal: only the cells that changed since the last
// frame, as one run of bytes that the caller writes at once.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/emulated/screen_text.h"

enum class color_depth : uint8_t {
    none,       // attributes only: reverse video, bold
    indexed,    // the 256 xterm colours
    true_color, // 24-bit
};

// The depth the environment asks for: none under NO_COLOR, 24-bit when COLORTERM says so.
color_depth color_depth_of_environment(const char* no_color, const char* colorterm);

struct terminal_size {
    int rows;
    int columns;
};

// What one terminal cell shows.
struct shown_cell {
    uint32_t glyph;      // a Unicode character
    uint32_t foreground; // 0xRRGGBB
    uint32_t background;
    bool operator==(const shown_cell&) const = default;
};

// The cell at (row, column) of the PC's screen as a terminal shows it: its character through
// code page 437, or a thin edge glyph for lit pixels that no character covers.
shown_cell shown_cell_of(const pc_machine& pc, int16_t row, int16_t column);

// A whole screen as a terminal shows it.
struct screen_image {
    int rows = 0;
    int columns = 0;
    std::vector<shown_cell> cells; // row by row
    bool cursor = false;           // shown at (cursor_row, cursor_column), 1-based
    int cursor_row = 1;
    int cursor_column = 1;
};

screen_image image_of(const pc_machine& pc);

// `image` cut to a terminal of `size` where only blanks and the frame's sides are lost: rows
// that hold nothing else are left out at the bottom, or just above the last row when that row
// holds something (the frame's bottom edge), and columns likewise. Returns false when that
// cannot make it fit; `smallest` is then the smallest size that shows the whole of the text.
bool fit_image(const screen_image& image, terminal_size size, screen_image& fitted,
               terminal_size& smallest);
// The rows of `image` (0-based, in order) that fit_image keeps for a terminal of `room` rows;
// none when they do not fit.
std::vector<int> rows_shown(const screen_image& image, int room);

class screen_renderer {
public:
    explicit screen_renderer(color_depth depth) : depth_(depth) {}

    // Appends to `out` what turns the terminal's last frame into `image`. A terminal smaller
    // than the image shows it cut (see fit_image), or, when that would lose text, a message
    // with both sizes instead.
    void render(const screen_image& image, terminal_size size, std::string& out);
    // The terminal's content is unknown (after a resize or a resume): the next frame is whole.
    void invalidate() { valid_ = false; }
    // The last frame was the size message, not the screen.
    bool message_shown() const { return message_shown_; }

private:
    void write_style(const shown_cell& cell, std::string& out);
    void render_size_message(terminal_size need, terminal_size have, std::string& out);

    color_depth depth_;
    bool valid_ = false;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<shown_cell> last_;
    bool message_shown_ = false;
    terminal_size message_have_{0, 0};
    terminal_size message_need_{0, 0};
    bool cursor_shown_ = false;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
};
