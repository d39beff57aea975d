// The drawing state: colour table, palette rotation and view for the graphics mode.
#include "backdrop/drawing_state.h"

// How a run starts: nothing set up until the first graphics mode.
static constexpr struct drawing_state state_at_start = {
    .aspect = 1.39,
    .half_width = 0.0,
    .half_height = 0.0,
    .pos_x = 0.0,
    .pos_y = 0.0,
    .color_count = 0,
    .table_length = 0,
    .pen_color = 0,
    .fill_control = 0, // reset_drawing_view makes it rectangle_outline
    .can_remap = 0,
    .view_left = 0,
    .view_right = 0,
    .view_top = 0,
    .view_bottom = 0,
    .config_mode = -1, // no mode: the first one takes its viewport bounds
    .table_cursor = 1,
    .palette_cursor = 1,
};
struct drawing_state drawing_state = state_at_start;
int32_t color_table[256];

void start_drawing_state() {
    drawing_state = state_at_start;
    for (int32_t& value : color_table)
        value = 0;
}

namespace {

constexpr int32_t white = 0x3F3F3F;
constexpr double window_half_height = 500.0;
constexpr int16_t rotated_colors = 14;

// The colour table of each graphics mode: component levels from 0 below 64 in steps of `step`.
struct mode_colors {
    int16_t mode;
    int16_t step; // 0: no table
    int16_t table_length;
    int16_t color_count;
};

constexpr mode_colors mode_tables[] = {
    {video_mode_cga_graphics, 32, 16, 4},
    {video_mode_ega_200_lines, 32, 16, 16},
    {video_mode_ega_350_lines, 16, 64, 16},
    {video_mode_vga_480_lines, 16, 64, 16},
    {video_mode_vga_256_colors, 12, 125, 125},
    {video_mode_hercules, 0, 0, 2},
    {video_mode_ega_mono, 0, 0, 2},
};
// Modes without a row above are treated as those without a table.
constexpr mode_colors no_table = {start_video_mode, 0, 0, 2};

const mode_colors& colors_of_mode(int16_t mode) {
    for (const mode_colors& m : mode_tables)
        if (m.mode == mode)
            return m;
    return no_table;
}

// Blue outermost, red fastest. With step 32 each entry also has a lighter twin 8 entries on,
// every component 32 raised to 48.
void fill_color_table(int16_t step) {
    int16_t n = 0;
    for (int32_t blue = 0; blue < 64; blue += step)
        for (int32_t green = 0; green < 64; green += step)
            for (int32_t red = 0; red < 64; red += step) {
                int32_t value = blue << 16 | green << 8 | red;
                if (step == 32)
                    color_table[n + 8] = value | value >> 1;
                color_table[n++] = value;
            }
}

// Adds 1 to a rotation cursor. At 32767 it goes on from its remainder by `divisor` instead, so
// the rotation continues unchanged and the cursor never overflows.
int16_t advance(int16_t cursor, int16_t divisor) {
    if (cursor == INT16_MAX)
        return int16_t(cursor % divisor + 1);
    return int16_t(cursor + 1);
}

} // namespace

int16_t init_drawing_state(const video_config& config) {
    if (config.pixel_width == 0)
        return 0;
    struct drawing_state& s = drawing_state;
    if (config.mode != s.config_mode) {
        s.config_mode = config.mode;
        s.view_left = 0;
        s.view_top = 0;
        s.view_right = int16_t(config.pixel_width - 1);
        s.view_bottom = int16_t(config.pixel_height - 1);
    }
    s.can_remap = palette_is_fixed(config.adapter) ? 0 : 1;

    const mode_colors& m = colors_of_mode(config.mode);
    s.table_length = m.table_length;
    s.color_count = m.color_count;
    if (m.step != 0) {
        fill_color_table(m.step);
        color_table[s.table_length - 1] = white;
        rotate_palette();
    }
    return reset_drawing_view();
}

void rotate_palette() {
    struct drawing_state& s = drawing_state;
    int16_t entries = int16_t(s.table_length - 2); // entries 1 to table_length - 2
    int16_t indexes = int16_t(s.color_count - 2);  // indexes 1 to color_count - 2
    if (s.can_remap == 0 || s.table_length == 0 || entries <= 0 || indexes <= 0)
        return;
    s.table_cursor = advance(s.table_cursor, entries);
    int16_t k = int16_t(s.table_cursor % entries + 1);
    for (int16_t i = 0; i < rotated_colors; ++i) {
        int32_t color = color_table[k % entries + 1];
        ++k;
        int16_t index = int16_t(s.palette_cursor % indexes + 1);
        s.palette_cursor = advance(s.palette_cursor, indexes);
        remap_palette(index, color);
    }
}

int16_t reset_drawing_view() {
    struct drawing_state& s = drawing_state;
    set_viewport(s.view_left, s.view_top, s.view_right, s.view_bottom);
    s.half_height = window_half_height;
    s.half_width = window_half_height * s.aspect;
    if (set_window(0, -s.half_width, -s.half_height, s.half_width, s.half_height) == 0)
        return 0;
    s.pos_x = 0.0;
    s.pos_y = 0.0;
    move_to(s.pos_x, s.pos_y);
    set_fill(0);
    remap_palette(int16_t(s.color_count - 1), white);
    set_pen_color(int16_t(s.color_count - 1));
    set_bk_color(0);
    return 1;
}

int16_t set_fill(int16_t mode) {
    if (mode != -1)
        drawing_state.fill_control =
            mode == 0 || mode == rectangle_outline ? rectangle_outline : rectangle_filled;
    return drawing_state.fill_control;
}

int16_t set_pen_color(int16_t index) {
    if (index != -1) {
        drawing_state.pen_color = index;
        set_color(index);
    }
    return drawing_state.pen_color;
}
