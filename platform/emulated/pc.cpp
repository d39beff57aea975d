// The virtual PC: entering modes, text cells and pixels, palette, keyboard queue, line input.
#include "platform/emulated/pc.h"

#include <stdio.h>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

constexpr uint8_t key_backspace = 0x08;
constexpr uint8_t key_enter = 0x0D;
// DOS's line input takes this many characters; the rest of a longer line is only counted.
constexpr int32_t line_input_limit = 127;

int16_t natural_start_mode(int16_t adapter) {
    return adapter == adapter_monochrome || adapter == adapter_hercules ? 7 : 3;
}

} // namespace

pc_machine::pc_machine(const pc_config& config) : setup_(config), mode_(nullptr) {
    const pc_mode* start = find_pc_mode(config.start_mode);
    if (start == nullptr || !adapter_shows_mode(config.adapter, config.memory_kb, start->number)) {
        setup_.start_mode = natural_start_mode(config.adapter);
        start = find_pc_mode(setup_.start_mode);
    }
    enter(*start);
}

int16_t pc_machine::set_mode(int16_t number) {
    if (number == start_video_mode)
        number = setup_.start_mode;
    const pc_mode* m = find_pc_mode(number);
    if (m == nullptr || !adapter_shows_mode(setup_.adapter, setup_.memory_kb, number))
        return 0;
    enter(*m);
    return m->rows;
}

void pc_machine::enter(const pc_mode& m) {
    mode_ = &m;
    load_default_palette(m, setup_.memory_kb, palette_);
    background_ = 0;
    text_color_ = default_text_color(m, setup_.memory_kb);
    drawing_color_ = text_color_;
    wrap_ = true;
    window_ = window_extent{};
    graphics_position_ = window_point{0, 0};
    viewport_ = pixel_box{0, 0, int16_t(m.width > 0 ? m.width - 1 : 0),
                          int16_t(m.height > 0 ? m.height - 1 : 0)};
    cells_.assign(size_t(m.columns) * m.rows, pc_cell{});
    cell_blanked_at_.assign(cells_.size(), 0);
    pixels_.assign(size_t(m.width) * m.height, 0);
    clear();
}

video_config pc_machine::config() const {
    int16_t monitor = 2;
    switch (setup_.adapter) {
    case adapter_monochrome:
    case adapter_hercules:
        monitor = 1;
        break;
    case adapter_ega:
    case adapter_olivetti_ega:
        monitor = 4;
        break;
    case adapter_vga:
    case adapter_olivetti_vga:
    case adapter_mcga:
        monitor = 16;
        break;
    default:
        break;
    }
    return config_of_mode(*mode_, setup_.adapter, monitor, setup_.memory_kb);
}

pc_cell pc_machine::blank_cell() const {
    // A text mode blanks in the colours in force; a graphics cell is left holding nothing.
    if (graphics())
        return pc_cell{};
    return pc_cell{' ', uint8_t(text_color_ & 0x0F), uint8_t(background_ & 0x07)};
}

void pc_machine::clear() {
    pc_cell blank = blank_cell();
    for (pc_cell& c : cells_)
        c = blank;
    for (uint8_t& p : pixels_)
        p = 0;
    ++drawn_version_;
    position_ = text_position{1, 1};
    ++version_;
}

const pc_cell& pc_machine::cell(int16_t row, int16_t column) const {
    return cells_[size_t(row - 1) * mode_->columns + size_t(column - 1)];
}

text_position pc_machine::set_position(int16_t row, int16_t column) {
    text_position before = position_;
    position_ = clamp_text_position(row, column, mode_->rows, mode_->columns);
    moved();
    return before;
}

void pc_machine::moved() {
    if (cursor_) // the position shows only through the cursor
        ++version_;
}

uint8_t pc_machine::color_index(int16_t index) const {
    if (!graphics())
        return uint8_t(index & 0x0F);
    return uint8_t(index & (mode_colors(*mode_, setup_.memory_kb) - 1));
}

pixel_box pc_machine::cell_pixels(int16_t row, int16_t column) const {
    return text_cell_pixels(row, column, mode_->width, mode_->height, mode_->columns, mode_->rows);
}

void pc_machine::fill_cell_pixels(int16_t row, int16_t column, uint8_t index) {
    pixel_box box = cell_pixels(row, column);
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels_[size_t(y) * mode_->width + size_t(x)] = index;
}

void pc_machine::put_character(uint8_t c) {
    size_t i = size_t(position_.row - 1) * mode_->columns + size_t(position_.column - 1);
    pc_cell& target = cells_[i];
    if (graphics()) {
        pc_cell written{c, color_index(text_color_), 0};
        if (!(target == written && cell_blanked_at_[i] == drawn_version_)) {
            target = written;
            fill_cell_pixels(position_.row, position_.column, 0);
            cell_blanked_at_[i] = drawn_version_;
            ++version_;
        }
    } else {
        pc_cell written{c, color_index(text_color_), uint8_t(background_ & 0x07)};
        if (!(target == written)) {
            target = written;
            ++version_;
        }
    }
    if (position_.column < mode_->columns)
        ++position_.column;
    else if (wrap_)
        next_row();
    moved();
}

void pc_machine::next_row() {
    position_.column = 1;
    if (position_.row < mode_->rows)
        ++position_.row;
    else
        scroll_up();
}

void pc_machine::scroll_up() {
    size_t columns = size_t(mode_->columns);
    for (size_t i = columns; i < cells_.size(); ++i)
        cells_[i - columns] = cells_[i];
    pc_cell blank = blank_cell();
    for (size_t i = cells_.size() - columns; i < cells_.size(); ++i)
        cells_[i] = blank;
    if (graphics()) {
        size_t shift = size_t(mode_->height / mode_->rows) * size_t(mode_->width);
        for (size_t i = shift; i < pixels_.size(); ++i)
            pixels_[i - shift] = pixels_[i];
        for (size_t i = pixels_.size() - shift; i < pixels_.size(); ++i)
            pixels_[i] = 0;
        ++drawn_version_;
    }
    ++version_;
}

void pc_machine::write_text(const char* text) {
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '\n') {
            next_row();
            moved();
        } else {
            put_character(uint8_t(*c));
        }
    }
}

int16_t pc_machine::set_text_color(int16_t index) {
    int16_t before = text_color_;
    text_color_ = index;
    return before;
}

int32_t pc_machine::set_background(int32_t color) {
    int32_t before = background_;
    if (!graphics()) {
        background_ = color & 0x07;
        return before;
    }
    background_ = color;
    if (setup_.adapter == adapter_cga || setup_.adapter == adapter_olivetti_cga)
        palette_[0] = nearest_ega_color(color); // the CGA picks its background among 16
    else if (!palette_is_fixed(setup_.adapter))
        palette_[0] = color & 0x3F3F3F;
    ++version_;
    return before;
}

int32_t pc_machine::remap(int16_t index, int32_t color) {
    if (palette_is_fixed(setup_.adapter) || index < 0 ||
        index >= mode_colors(*mode_, setup_.memory_kb))
        return -1;
    int32_t before = palette_[index];
    palette_[index] = color & 0x3F3F3F;
    ++version_;
    return before;
}

int16_t pc_machine::show_cursor(int16_t on) {
    int16_t before = cursor_ ? 1 : 0;
    if (cursor_ != (on != 0))
        ++version_;
    cursor_ = on != 0;
    return before;
}

void pc_machine::set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!graphics())
        return;
    viewport_ = viewport_box(x1, y1, x2, y2, mode_->width, mode_->height);
}

int16_t pc_machine::set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    if (!graphics() || wx1 == wx2 || wy1 == wy2)
        return 0;
    window_ = window_extent{true, invert, wx1, wy1, wx2, wy2};
    return 1;
}

window_point pc_machine::move_to(double wx, double wy) {
    window_point before = graphics_position_;
    graphics_position_ = window_point{wx, wy};
    return before;
}

int16_t pc_machine::draw_rectangle(int16_t control, double wx1, double wy1, double wx2,
                                   double wy2) {
    if (!graphics() || (control != rectangle_outline && control != rectangle_filled))
        return 0;
    int16_t x1, y1, x2, y2;
    window_to_pixel(window_, viewport_, wx1, wy1, x1, y1);
    window_to_pixel(window_, viewport_, wx2, wy2, x2, y2);
    uint8_t index = color_index(drawing_color_);
    int32_t width = mode_->width;
    bool drawn =
        draw_clipped_box(ordered_box(x1, y1, x2, y2), viewport_, control == rectangle_filled,
                         [&](int16_t y, int16_t from, int16_t to) {
                             for (int16_t x = from; x <= to; ++x)
                                 pixels_[size_t(y) * width + size_t(x)] = index;
                         });
    if (drawn) {
        ++drawn_version_;
        ++version_;
    }
    return drawn ? 1 : 0;
}

int16_t pc_machine::set_drawing_color(int16_t index) {
    int16_t before = drawing_color_;
    drawing_color_ = index;
    return before;
}

bool pc_machine::take_key(bool wait) {
    if (!keys_.empty())
        return true;
    if (input_ended_ || front_end_ == nullptr) {
        input_ended_ = true;
        if (line_ended_by_input_end_ && front_end_ != nullptr) {
            // The end of the input ended a line as Enter does: the program has acted on it
            // since, and the front end gets one more wait to show what came of it.
            line_ended_by_input_end_ = false;
            front_end_->wait_for_key(*this);
        }
        return false;
    }
    if (!wait) {
        if (!front_end_->poll_key(*this))
            input_ended_ = true;
        return !keys_.empty();
    }
    while (keys_.empty()) {
        if (!front_end_->wait_for_key(*this)) {
            input_ended_ = true;
            return !keys_.empty();
        }
    }
    return true;
}

int16_t pc_machine::keyboard(int16_t service) {
    switch (service) {
    case 0: {
        if (!take_key(true))
            return 0;
        pc_key key = keys_.front();
        keys_.pop_front();
        shift_ = key.shift;
        return key.word == 0 ? int16_t(-1) : int16_t(key.word);
    }
    case 1:
        if (!take_key(false))
            return 0;
        return keys_.front().word == 0 ? int16_t(-1) : int16_t(keys_.front().word);
    case 2:
        return shift_;
    default:
        return 0;
    }
}

void pc_machine::erase_last_echo() {
    if (position_.column > 1) {
        --position_.column;
    } else if (position_.row > 1) {
        --position_.row;
        position_.column = mode_->columns;
    }
    text_position at = position_;
    bool wrap = wrap_;
    wrap_ = false;
    put_character(' ');
    wrap_ = wrap;
    position_ = at;
    moved();
}

int16_t pc_machine::read_line(char* field, int16_t size, int32_t& length) {
    int32_t count = 0;
    int16_t stored = 0;
    int16_t room = size > 0 ? int16_t(size - 1) : 0;
    bool typed = false;
    for (;;) {
        if (!take_key(true)) {
            if (!typed) {
                if (size > 0)
                    field[0] = 0;
                length = 0;
                return console_input_ended;
            }
            line_ended_by_input_end_ = true; // a last line without its Enter
            break;
        }
        pc_key key = keys_.front();
        keys_.pop_front();
        shift_ = key.shift;
        typed = true;
        uint8_t c = uint8_t(key.word & 0xFF);
        if (c == key_enter) {
            position_.column = 1; // DOS echoes the carriage return only
            moved();
            break;
        }
        if (c == key_backspace) {
            if (count > 0) {
                if (count <= line_input_limit)
                    erase_last_echo();
                --count;
                if (stored > count)
                    stored = int16_t(count);
            }
            continue;
        }
        if (c == 0 || c == 0xFF || c == '\n')
            continue; // keys without a character, and a lone line feed
        ++count;
        if (stored < room)
            field[stored++] = char(c);
        if (count <= line_input_limit)
            put_character(c);
    }
    if (size > 0)
        field[stored] = 0;
    length = count;
    return count > room ? console_line_too_long : console_line_read;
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

void attach_pc(pc_machine* pc) {
    attached = pc;
}
pc_machine* attached_pc() {
    return attached;
}
