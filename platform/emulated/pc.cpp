// The virtual PC's screen: entering modes, text cells and pixels, palette, drawing.
#include "platform/emulated/pc.h"

#include <stdio.h>

// Turns screen services into two buffers that a front end reads: text cells and, in graphics
// modes, one palette index a pixel. screen_ decides modes, positions and colours, and the methods
// here apply its answers to the buffers. Visible changes raise version_, which tells a front end
// to redraw. Pixel changes other than a character's own blanking raise drawn_version_ too, which
// shows whether that blanking still holds. Construction starts screen_ before entering its mode,
// since entering sizes the buffers from that mode.
pc_machine::pc_machine(const pc_config& config) : setup_(config) {
    screen_.start(config.adapter, config.memory_kb, config.start_mode);
    setup_.start_mode = screen_.start_mode;
    enter(*screen_.mode);
}

// Returns the new mode's row count, or 0 with the screen untouched when mode_to_enter gives none.
// Entering the current mode again still clears the screen.
int16_t pc_machine::set_mode(int16_t number) {
    const pc_mode* m = screen_.mode_to_enter(number);
    if (m == nullptr)
        return 0;
    enter(*m);
    return m->rows;
}

void pc_machine::enter(const pc_mode& m) {
    screen_.enter(m);
    cells_.assign(size_t(m.columns) * m.rows, pc_cell{});
    // Stamp 0 means not yet blanked: clear() below raises drawn_version_ to at least 1, so no
    // stamp matches until show_character sets it.
    cell_blanked_at_.assign(cells_.size(), 0);
    pixels_.assign(size_t(m.width) * m.height, 0);
    clear();
}

video_config pc_machine::config() const {
    int16_t monitor = monitor_color;
    switch (setup_.adapter) {
    case adapter_monochrome:
    case adapter_hercules:
        monitor = monitor_monochrome;
        break;
    case adapter_ega:
    case adapter_olivetti_ega:
        monitor = monitor_enhanced_color;
        break;
    case adapter_vga:
    case adapter_olivetti_vga:
    case adapter_mcga:
        monitor = monitor_analog;
        break;
    default:
        break;
    }
    return config_of_mode(*screen_.mode, setup_.adapter, monitor, setup_.memory_kb);
}

pc_cell pc_machine::blank_cell() const {
    // A text mode blanks in the colours in force; a graphics cell is left holding nothing.
    if (graphics())
        return pc_cell{};
    return pc_cell{' ', screen_.color_index(screen_.text_color),
                   uint8_t(screen_.background & 0x07)};
}

void pc_machine::clear() {
    pc_cell blank = blank_cell();
    for (pc_cell& c : cells_)
        c = blank;
    for (uint8_t& p : pixels_)
        p = 0;
    ++drawn_version_;
    screen_.position = text_position{1, 1};
    ++version_;
}

// Row and column must lie within the mode, counted from 1: with 80 columns, row 2, column 1 is
// index 80.
const pc_cell& pc_machine::cell(int16_t row, int16_t column) const {
    return cells_[size_t(row - 1) * screen_.columns + size_t(column - 1)];
}

text_position pc_machine::set_position(int16_t row, int16_t column) {
    text_position before = screen_.set_position(row, column);
    moved();
    return before;
}

void pc_machine::moved() {
    if (screen_.cursor) // the position shows only through the cursor
        ++version_;
}

void pc_machine::fill_cell_pixels(int16_t row, int16_t column, uint8_t index) {
    pixel_box box = cell_pixels(row, column);
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels_[size_t(y) * screen_.mode->width + size_t(x)] = index;
}

void pc_machine::show_character(uint8_t c) {
    text_position at = screen_.position;
    size_t i = size_t(at.row - 1) * screen_.columns + size_t(at.column - 1);
    pc_cell& target = cells_[i];
    uint8_t color = screen_.color_index(screen_.text_color);
    if (graphics()) {
        pc_cell written{c, color, 0};
        // Skipping needs both tests, as the same character may have been drawn over since. A cell
        // stamped at 5 is blanked again once a rectangle has raised drawn_version_ to 6, even for
        // the same letter in the same colour.
        if (!(target == written && cell_blanked_at_[i] == drawn_version_)) {
            target = written;
            fill_cell_pixels(at.row, at.column, 0);
            // Blanking for a character leaves drawn_version_ alone, so the other cells' stamps
            // stay valid.
            cell_blanked_at_[i] = drawn_version_;
            ++version_;
        }
    } else {
        pc_cell written{c, color, uint8_t(screen_.background & 0x07)};
        if (!(target == written)) {
            target = written;
            ++version_;
        }
    }
}

void pc_machine::put_character(uint8_t c) {
    show_character(c);
    // The character is stored before the position advances, so a scroll carries it up with its
    // row.
    if (screen_.advance())
        scroll_up();
    moved();
}

void pc_machine::scroll_up() {
    size_t columns = size_t(screen_.columns);
    // Copying from low to high reads each cell before it is overwritten.
    for (size_t i = columns; i < cells_.size(); ++i)
        cells_[i - columns] = cells_[i];
    pc_cell blank = blank_cell();
    for (size_t i = cells_.size() - columns; i < cells_.size(); ++i)
        cells_[i] = blank;
    if (graphics()) {
        const pc_mode& m = *screen_.mode;
        // One text row of pixels: 200 lines in 25 rows at 320 across give 8 * 320 = 2560.
        size_t shift = size_t(m.height / m.rows) * size_t(m.width);
        for (size_t i = shift; i < pixels_.size(); ++i)
            pixels_[i - shift] = pixels_[i];
        for (size_t i = pixels_.size() - shift; i < pixels_.size(); ++i)
            pixels_[i] = 0;
        // Stamps stay by cell index while the pixels move, so all of them must lapse.
        ++drawn_version_;
    }
    ++version_;
}

void pc_machine::write_text(const char* text) {
    screen_.write_text(
        text, [&](uint8_t c) { show_character(c); }, [&] { scroll_up(); });
    // One count covers the cursor's movement over the whole string; an empty string counts as no
    // change.
    if (*text != 0)
        moved();
}

int16_t pc_machine::set_text_color(int16_t index) {
    return screen_.set_text_color(index);
}

int32_t pc_machine::set_background(int32_t color) {
    int32_t before = screen_.set_background(color);
    if (graphics()) // index 0 shows the background
        ++version_;
    return before;
}

int32_t pc_machine::remap(int16_t index, int32_t color) {
    int32_t before = 0;
    if (!screen_.remap(index, color, before))
        return -1;
    ++version_;
    return before;
}

int16_t pc_machine::show_cursor(int16_t on) {
    int16_t before = screen_.show_cursor(on);
    if (before != (screen_.cursor ? 1 : 0))
        ++version_;
    return before;
}

void pc_machine::set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    screen_.set_viewport(x1, y1, x2, y2);
}

int16_t pc_machine::set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    return screen_.set_window(invert, wx1, wy1, wx2, wy2);
}

window_point pc_machine::move_to(double wx, double wy) {
    return screen_.move_to(wx, wy);
}

int16_t pc_machine::draw_rectangle(int16_t control, double wx1, double wy1, double wx2,
                                   double wy2) {
    int32_t width = screen_.mode->width;
    int16_t drawn = screen_.draw_rectangle(control, wx1, wy1, wx2, wy2,
                                           [&](int16_t y, int16_t from, int16_t to, uint8_t index) {
                                               // Spans include both ends: from 3 to 5 writes three
                                               // pixels.
                                               for (int16_t x = from; x <= to; ++x)
                                                   pixels_[size_t(y) * width + size_t(x)] = index;
                                           });
    if (drawn) {
        // Lapses the blanking stamps, so text written over the rectangle later clears its cell
        // first.
        ++drawn_version_;
        ++version_;
    }
    return drawn;
}

int16_t pc_machine::set_drawing_color(int16_t index) {
    return screen_.set_drawing_color(index);
}

void pc_machine::write_output(const char* text, size_t length) {
    if (front_end_ != nullptr)
        front_end_->write_output(text, length);
    else
        fwrite(text, 1, length, stdout);
}

// --- the machine the services act on ---

namespace {
pc_machine* attached = nullptr;
}

// Keeps a bare pointer, so the machine must outlive its attachment. The returned one lets a caller
// restore it afterwards; nullptr detaches.
pc_machine* attach_pc(pc_machine* pc) {
    pc_machine* before = attached;
    attached = pc;
    return before;
}

pc_machine* attached_pc() {
    return attached;
}
