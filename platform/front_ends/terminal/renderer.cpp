// The terminal renderer: cells to glyphs and colours, frames as differences.
#include "platform/front_ends/terminal/renderer.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <utility>

#include "core/cp437.h"

namespace {

// Glyphs for lit pixels that no character covers: one-eighth blocks along a cell's edges and
// light box corners where two edges meet.
constexpr uint16_t glyph_top = 0x2594;
constexpr uint16_t glyph_bottom = 0x2581;
constexpr uint16_t glyph_left = 0x258F;
constexpr uint16_t glyph_right = 0x2595;
constexpr uint16_t glyph_top_left = 0x250C;
constexpr uint16_t glyph_top_right = 0x2510;
constexpr uint16_t glyph_bottom_left = 0x2514;
constexpr uint16_t glyph_bottom_right = 0x2518;
constexpr uint16_t glyph_inside = 0x2591; // light shade: lit pixels away from the edges

uint32_t rgb_of(int32_t color) {
    // 0x00BBGGRR with components 0 to 63, to 0xRRGGBB with components 0 to 255.
    uint32_t r = uint32_t(color & 0x3F), g = uint32_t(color >> 8 & 0x3F),
             b = uint32_t(color >> 16 & 0x3F);
    auto wide = [](uint32_t c) { return (c * 255 + 31) / 63; };
    return wide(r) << 16 | wide(g) << 8 | wide(b);
}

int luma(uint32_t rgb) {
    return int(rgb >> 16 & 0xFF) * 3 + int(rgb >> 8 & 0xFF) * 6 + int(rgb & 0xFF);
}

void append_utf8(uint16_t c, std::string& out) {
    char bytes[3];
    out.append(bytes, size_t(utf8_of_code_point(c, bytes)));
}

void append_number(int n, std::string& out) {
    char digits[12];
    int length = snprintf(digits, sizeof(digits), "%d", n);
    out.append(digits, size_t(length));
}

void move_to(int row, int column, std::string& out) {
    out += "\x1b[";
    append_number(row, out);
    out.push_back(';');
    append_number(column, out);
    out.push_back('H');
}

// The xterm colour nearest to an RGB value, among the 6 x 6 x 6 cube and the 24 greys (the
// first 16 vary from terminal to terminal).
int xterm_color(uint32_t rgb) {
    static const int levels[6] = {0, 95, 135, 175, 215, 255};
    int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    auto nearest_level = [](int c) {
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (abs(levels[i] - c) < abs(levels[best] - c))
                best = i;
        return best;
    };
    int ri = nearest_level(r), gi = nearest_level(g), bi = nearest_level(b);
    auto distance = [&](int cr, int cg, int cb) {
        return (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
    };
    int cube = 16 + 36 * ri + 6 * gi + bi;
    int cube_distance = distance(levels[ri], levels[gi], levels[bi]);
    int grey_index = ((r + g + b) / 3 - 8 + 5) / 10;
    grey_index = grey_index < 0 ? 0 : grey_index > 23 ? 23 : grey_index;
    int grey = 8 + 10 * grey_index;
    return distance(grey, grey, grey) < cube_distance ? 232 + grey_index : cube;
}

void append_rgb(const char* prefix, uint32_t rgb, std::string& out) {
    out += prefix;
    append_number(int(rgb >> 16), out);
    out.push_back(';');
    append_number(int(rgb >> 8 & 0xFF), out);
    out.push_back(';');
    append_number(int(rgb & 0xFF), out);
}

// Which lines (rows or columns) of an image a terminal with room for fewer shows. Empty lines
// go: first the run of them at the end, or just above a last line that holds something;
// then, when `between` allows and that is not enough, those between lines that hold
// something, from the bottom up, all but one of each run first, each run losing its lowest;
// line `kept` (0-based: the cursor's, or -1) is not one of those.
struct line_cut {
    bool fits;
    std::vector<int> kept; // the image's lines shown, in order (0-based)
    int smallest;          // the fewest lines that still show every line that is not empty
};

line_cut cut_lines(std::vector<bool> empty, int room, bool between, int kept) {
    int count = int(empty.size());
    // The runs of empty lines, the one at the end first, then the others from the bottom up.
    std::vector<std::pair<int, int>> runs; // [start, end)
    int end = count > 0 && !empty[size_t(count - 1)] ? count - 1 : count;
    int start = end;
    while (start > 0 && empty[size_t(start - 1)])
        --start;
    runs.push_back({start, end});
    if (kept >= 0 && kept < start)
        empty[size_t(kept)] = false;
    for (int line = start - 1; between && line >= 0;) {
        if (!empty[size_t(line)]) {
            --line;
            continue;
        }
        int run_end = line + 1;
        while (line >= 0 && empty[size_t(line)])
            --line;
        runs.push_back({line + 1, run_end});
    }
    int droppable = 0;
    for (auto [from, to] : runs)
        droppable += to - from;
    line_cut cut{room >= count - droppable && room > 0, {}, count - droppable};
    cut.smallest = cut.smallest > 0 ? cut.smallest : 1;
    std::vector<bool> dropped(size_t(count), false);
    int need = cut.fits ? count - room : 0;
    auto drop = [&](int from, int to) {
        for (int line = to - 1; line >= from && need > 0; --line, --need)
            dropped[size_t(line)] = true;
    };
    drop(runs[0].first, runs[0].second);
    for (size_t i = 1; i < runs.size(); ++i)
        drop(runs[i].first + 1, runs[i].second);
    for (size_t i = 1; i < runs.size(); ++i)
        drop(runs[i].first, runs[i].first + 1);
    for (int line = 0; line < count; ++line)
        if (!dropped[size_t(line)])
            cut.kept.push_back(line);
    return cut;
}

// Where image line `line` (1-based) shows, or 0 when it is left out.
int shown_line(const line_cut& cut, int line) {
    for (size_t i = 0; i < cut.kept.size(); ++i)
        if (cut.kept[i] == line - 1)
            return int(i) + 1;
    return 0;
}

} // namespace

color_depth color_depth_of_environment(const char* no_color, const char* colorterm) {
    if (no_color != nullptr && no_color[0] != 0)
        return color_depth::none;
    if (colorterm != nullptr &&
        (strcmp(colorterm, "truecolor") == 0 || strcmp(colorterm, "24bit") == 0))
        return color_depth::true_color;
    return color_depth::indexed;
}

shown_cell shown_cell_of(const pc_machine& pc, int16_t row, int16_t column) {
    const pc_cell& cell = pc.cell(row, column);
    if (!pc.graphics())
        return shown_cell{cp437_unicode[cell.character], rgb_of(pc.palette(cell.color)),
                          rgb_of(pc.palette(cell.background))};
    uint32_t background = rgb_of(pc.palette(0));
    if (cell.character != 0)
        return shown_cell{cp437_unicode[cell.character], rgb_of(pc.palette(cell.color)),
                          background};

    // No character: look at the cell's pixels. An edge counts as lit when most of it is.
    pixel_box box = pc.cell_pixels(row, column);
    int width = box.right - box.left, height = box.bottom - box.top;
    int top = 0, bottom = 0, left = 0, right = 0;
    uint8_t lit = 0;
    for (int16_t y = box.top; y < box.bottom; ++y)
        for (int16_t x = box.left; x < box.right; ++x) {
            uint8_t p = pc.pixel(x, y);
            if (p == 0)
                continue;
            lit = p;
            top += y == box.top;
            bottom += y == box.bottom - 1;
            left += x == box.left;
            right += x == box.right - 1;
        }
    if (lit == 0)
        return shown_cell{' ', background, background};
    bool t = top * 2 > width, b = bottom * 2 > width, l = left * 2 > height, r = right * 2 > height;
    uint16_t glyph = t && l   ? glyph_top_left
                     : t && r ? glyph_top_right
                     : b && l ? glyph_bottom_left
                     : b && r ? glyph_bottom_right
                     : t      ? glyph_top
                     : b      ? glyph_bottom
                     : l      ? glyph_left
                     : r      ? glyph_right
                              : glyph_inside;
    return shown_cell{glyph, rgb_of(pc.palette(lit)), background};
}

void screen_renderer::write_style(const shown_cell& cell, std::string& out) {
    out += "\x1b[0";
    switch (depth_) {
    case color_depth::none:
        // Without colours, a cell lighter behind than in front shows in reverse video and a
        // bright character in bold, so selections and hotkeys still stand out.
        if (luma(cell.background) > luma(cell.foreground))
            out += ";7";
        else if (luma(cell.foreground) > luma(rgb_of(0x2A2A2A)))
            out += ";1";
        break;
    case color_depth::indexed:
        out += ";38;5;";
        append_number(xterm_color(cell.foreground), out);
        out += ";48;5;";
        append_number(xterm_color(cell.background), out);
        break;
    case color_depth::true_color:
        append_rgb(";38;2;", cell.foreground, out);
        append_rgb(";48;2;", cell.background, out);
        break;
    }
    out.push_back('m');
}

void screen_renderer::render_size_message(terminal_size need, terminal_size have,
                                          std::string& out) {
    std::string message = "numwords needs a terminal of ";
    append_number(need.columns, message);
    message += " \u00D7 ";
    append_number(need.rows, message);
    message += "; this one is ";
    append_number(have.columns, message);
    message += " \u00D7 ";
    append_number(have.rows, message);
    message += ".";
    // The message is UTF-8 with two 2-byte characters; cut it to the terminal's width.
    int length = int(message.size()) - 2;
    if (length > have.columns) {
        message = "needs " + std::to_string(need.columns) + "x" + std::to_string(need.rows);
        length = int(message.size());
        if (length > have.columns)
            message.resize(size_t(have.columns > 0 ? have.columns : 0));
        length = int(message.size());
    }
    int row = have.rows / 2 + 1;
    int column = (have.columns - length) / 2 + 1;
    out += "\x1b[?25l\x1b[0m\x1b[2J";
    move_to(row < 1 ? 1 : row, column < 1 ? 1 : column, out);
    out += message;
}

screen_image image_of(const pc_machine& pc) {
    screen_image image;
    const pc_mode& mode = pc.mode();
    image.rows = mode.rows;
    image.columns = mode.columns;
    image.cells.reserve(size_t(mode.rows) * size_t(mode.columns));
    for (int16_t r = 1; r <= mode.rows; ++r)
        for (int16_t c = 1; c <= mode.columns; ++c)
            image.cells.push_back(shown_cell_of(pc, r, c));
    image.cursor = pc.cursor_shown();
    image.cursor_row = pc.position().row;
    image.cursor_column = pc.position().column;
    return image;
}

namespace {

// A row may go when it holds only blanks and the frame's left and right sides; a column when
// it holds only blanks and the frame's top and bottom edges. Rows may also go between the
// text's blocks, but not the cursor's (the graphics screens have many blank rows: a 640 x 400
// window's 71 x 20 cells show them); columns only at the end, so a screen too narrow keeps its
// shape.
std::vector<bool> empty_lines(const screen_image& image, bool rows) {
    std::vector<bool> empty(size_t(rows ? image.rows : image.columns), true);
    for (int r = 0; r < image.rows; ++r)
        for (int c = 0; c < image.columns; ++c) {
            uint32_t glyph = image.cells[size_t(r) * size_t(image.columns) + size_t(c)].glyph;
            if (rows && glyph != ' ' && glyph != glyph_left && glyph != glyph_right)
                empty[size_t(r)] = false;
            if (!rows && glyph != ' ' && glyph != glyph_top && glyph != glyph_bottom)
                empty[size_t(c)] = false;
        }
    return empty;
}

line_cut cut_rows(const screen_image& image, int room) {
    return cut_lines(empty_lines(image, true), room, true,
                     image.cursor ? image.cursor_row - 1 : -1);
}

} // namespace

std::vector<int> rows_shown(const screen_image& image, int room) {
    line_cut rows = cut_rows(image, room);
    return rows.fits ? rows.kept : std::vector<int>{};
}

bool fit_image(const screen_image& image, terminal_size size, screen_image& fitted,
               terminal_size& smallest) {
    line_cut rows = cut_rows(image, size.rows);
    line_cut columns = cut_lines(empty_lines(image, false), size.columns, false, -1);
    smallest = terminal_size{rows.smallest, columns.smallest};
    if (!rows.fits || !columns.fits)
        return false;
    fitted.rows = int(rows.kept.size());
    fitted.columns = int(columns.kept.size());
    fitted.cells.clear();
    fitted.cells.reserve(size_t(fitted.rows) * size_t(fitted.columns));
    for (int row : rows.kept) {
        size_t row_start = size_t(row) * size_t(image.columns);
        for (int column : columns.kept)
            fitted.cells.push_back(image.cells[row_start + size_t(column)]);
    }
    fitted.cursor_row = shown_line(rows, image.cursor_row);
    fitted.cursor_column = shown_line(columns, image.cursor_column);
    fitted.cursor = image.cursor && fitted.cursor_row > 0 && fitted.cursor_column > 0;
    return true;
}

void screen_renderer::render(const screen_image& whole_image, terminal_size size,
                             std::string& out) {
    screen_image fitted;
    terminal_size smallest;
    bool cut = size.rows < whole_image.rows || size.columns < whole_image.columns;
    if (cut && !fit_image(whole_image, size, fitted, smallest)) {
        // The message asks for the terminal's own width or height where that one is enough.
        auto enough = [](int have, int least, int full) {
            return have >= full ? full : least > have ? least : have;
        };
        terminal_size need{enough(size.rows, smallest.rows, whole_image.rows),
                           enough(size.columns, smallest.columns, whole_image.columns)};
        bool same = message_shown_ && message_have_.rows == size.rows &&
                    message_have_.columns == size.columns && message_need_.rows == need.rows &&
                    message_need_.columns == need.columns;
        if (!same)
            render_size_message(need, size, out);
        message_shown_ = true;
        message_have_ = size;
        message_need_ = need;
        valid_ = false;
        cursor_shown_ = false;
        return;
    }
    message_shown_ = false;
    const screen_image& image = cut ? fitted : whole_image;

    bool whole = !valid_ || rows_ != image.rows || columns_ != image.columns;
    if (whole) {
        out += "\x1b[?25l\x1b[0m\x1b[2J";
        rows_ = image.rows;
        columns_ = image.columns;
        last_.assign(size_t(rows_) * size_t(columns_), shown_cell{0, 0, 0});
        cursor_shown_ = false;
    }
    bool wrote = false;
    bool have_style = false;
    shown_cell style{};
    int at_row = -1, at_column = -1; // where the terminal's cursor stands after our writes
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= columns_; ++c) {
            size_t i = size_t(r - 1) * size_t(columns_) + size_t(c - 1);
            const shown_cell& cell = image.cells[i];
            if (!whole && cell == last_[i])
                continue;
            last_[i] = cell;
            if (!wrote && cursor_shown_) {
                out += "\x1b[?25l"; // no cursor flickering over the changes
                cursor_shown_ = false;
            }
            wrote = true;
            if (at_row != r || at_column != c)
                move_to(r, c, out);
            if (!have_style || style.foreground != cell.foreground ||
                style.background != cell.background) {
                write_style(cell, out);
                style = cell;
                have_style = true;
            }
            append_utf8(cell.glyph, out);
            // After the last column the terminal waits to wrap: move there explicitly.
            at_row = c == columns_ ? -1 : r;
            at_column = c + 1;
        }
    valid_ = true;
    if (wrote)
        out += "\x1b[0m";

    bool show = image.cursor && image.cursor_row >= 1 && image.cursor_row <= rows_ &&
                image.cursor_column >= 1 && image.cursor_column <= columns_;
    if (show) {
        if (wrote || !cursor_shown_ || image.cursor_row != cursor_row_ ||
            image.cursor_column != cursor_column_)
            move_to(image.cursor_row, image.cursor_column, out);
        if (!cursor_shown_)
            out += "\x1b[?25h";
    } else if (cursor_shown_) {
        out += "\x1b[?25l";
    }
    cursor_shown_ = show;
    cursor_row_ = image.cursor_row;
    cursor_column_ = image.cursor_column;
}
