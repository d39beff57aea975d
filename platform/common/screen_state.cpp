// The rules of the screen state that both backends share.
#include "platform/common/screen_state.h"

namespace {

// The text mode a PC with `adapter` starts in.
int16_t natural_start_mode(int16_t adapter) {
    return adapter == adapter_monochrome || adapter == adapter_hercules ? video_mode_text_mono
                                                                        : video_mode_text_80;
}

} // namespace

void screen_state::start(int16_t adapter_code, int16_t video_memory_kb, int16_t start_mode_number) {
    const pc_mode* m = find_pc_mode(start_mode_number);
    // An unknown number and a mode the adapter can't show both fall back to the adapter's own text
    // mode, which is in the table, so `m` is never null below.
    if (m == nullptr || !adapter_shows_mode(adapter_code, video_memory_kb, m->number))
        m = find_pc_mode(natural_start_mode(adapter_code));
    start_in(adapter_code, video_memory_kb, *m);
}

void screen_state::start_in(int16_t adapter_code, int16_t video_memory_kb, const pc_mode& found) {
    // These four fields come before the last line because mode_to_enter reads them and enter takes
    // the memory size from `memory_kb`. For start_video_mode mode_to_enter never returns nullptr,
    // so its result can be dereferenced.
    adapter = adapter_code;
    memory_kb = video_memory_kb;
    start_description = found;
    start_mode = found.number;
    cursor = true;
    enter(*mode_to_enter(start_video_mode));
}

const pc_mode* screen_state::mode_to_enter(int16_t number) const {
    if (number == start_video_mode) {
        // The table's own entry where there is one, so that a copy of the state points at
        // nothing of the original's.
        const pc_mode* m = find_pc_mode(start_mode);
        // A matching number is not enough: number 8 may be the Hercules entry or another machine's
        // 160 x 200 mode. If the adapter doesn't show the table's entry, the description found at
        // start is used.
        return m != nullptr && adapter_shows_mode(adapter, memory_kb, start_mode)
                   ? m
                   : &start_description;
    }
    const pc_mode* m = find_pc_mode(number);
    if (m == nullptr || !adapter_shows_mode(adapter, memory_kb, number))
        return nullptr;
    return m;
}

void screen_state::enter(const pc_mode& entered) {
    // Only the address is kept, so `entered` must outlive its time in force.
    mode = &entered;
    columns = entered.columns;
    rows = entered.rows;
    colors = mode_colors(entered, memory_kb);
    load_default_palette(entered, memory_kb, palette);
    background = 0;
    text_color = default_text_color(entered, memory_kb);
    drawing_color = text_color;
    wrap = true;
    window = window_extent{};
    graphics_position = window_point{0, 0};
    // Corners are inclusive, so 640 x 350 gives (0, 0) to (639, 349). A text mode, with width and
    // height 0, gets a single point instead of -1.
    viewport = pixel_box{0, 0, int16_t(entered.width > 0 ? entered.width - 1 : 0),
                         int16_t(entered.height > 0 ? entered.height - 1 : 0)};
    position = text_position{1, 1};
}

uint8_t screen_state::color_index(int16_t index) const {
    if (!graphics())
        return uint8_t(index & 0x0F);
    // The mask works because the tables' colour counts are powers of two: with 4 colours, index 7
    // shows as 3.
    return uint8_t(index & (colors - 1));
}

text_position screen_state::set_position(int16_t row, int16_t column) {
    text_position before = position;
    position = clamp_text_position(row, column, rows, columns);
    return before;
}

bool screen_state::next_row() {
    position.column = 1;
    if (position.row < rows) {
        ++position.row;
        return false;
    }
    return true;
}

bool screen_state::advance() {
    if (position.column < columns) {
        ++position.column;
        return false;
    }
    // With wrap off the position stays in the last column, and the next character overwrites that
    // cell.
    return wrap && next_row();
}

void screen_state::step_back() {
    if (position.column > 1) {
        --position.column;
    } else if (position.row > 1) {
        // This also holds after a scroll: from (25, 1) on an 80-column screen it goes to (24, 80),
        // where the scroll has moved the last character.
        --position.row;
        position.column = columns;
    }
}

int16_t screen_state::set_text_color(int16_t index) {
    int16_t before = text_color;
    // Stored as given; color_index brings it into range when it is used.
    text_color = index;
    return before;
}

int16_t screen_state::set_drawing_color(int16_t index) {
    int16_t before = drawing_color;
    drawing_color = index;
    return before;
}

int16_t screen_state::show_cursor(int16_t on) {
    int16_t before = cursor ? 1 : 0;
    cursor = on != 0;
    return before;
}

window_point screen_state::move_to(double wx, double wy) {
    window_point before = graphics_position;
    graphics_position = window_point{wx, wy};
    return before;
}

int32_t screen_state::set_background(int32_t color) {
    int32_t before = background;
    if (!graphics()) {
        background = color & 0x07;
        return before;
    }
    // The full value is kept for the next call to return, even where index 0 shows a reduced
    // colour or doesn't change.
    background = color;
    if (background_is_cga_choice(adapter))
        palette[0] = nearest_ega_color(color);
    else if (!palette_is_fixed(adapter))
        palette[0] = color & 0x3F3F3F;
    return before;
}

bool screen_state::remap(int16_t index, int32_t color, int32_t& before) {
    // On failure `before` is left unwritten, so callers must test the result first.
    if (palette_is_fixed(adapter) || index < 0 || index >= colors)
        return false;
    before = palette[index];
    palette[index] = color & 0x3F3F3F;
    return true;
}

void screen_state::set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (graphics())
        viewport = viewport_box(x1, y1, x2, y2, mode->width, mode->height);
}

int16_t screen_state::set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    // Only equal edges are refused, since they leave no extent to map; reversed ones are accepted
    // as given.
    if (!graphics() || wx1 == wx2 || wy1 == wy2)
        return 0;
    window = window_extent{true, invert, wx1, wy1, wx2, wy2};
    return 1;
}

bool background_is_cga_choice(int16_t adapter) {
    return adapter == adapter_cga || adapter == adapter_olivetti_cga;
}
