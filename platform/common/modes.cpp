// The modes, which adapter shows which, and each mode's default palette.
#include "platform/common/modes.h"

namespace {

// Answers questions about display modes from constant tables: what a number means, which adapter
// shows it, and the colours and palette it starts with. Lookups return pointers into these tables,
// valid for the whole run and not to be freed. The configuration, default text colour and default
// palette take the colour count from mode_colors, so they agree when an EGA has little memory. A
// mode added here also needs a place in adapter_shows_mode, or that function refuses it.
constexpr pc_mode modes[] = {
    // number, width, height, colours, bits per pixel, columns, rows, monochrome
    {video_mode_text_40_grey, 0, 0, 16, 4, 40, 25, false},
    {video_mode_text_40, 0, 0, 16, 4, 40, 25, false},
    {video_mode_text_80_grey, 0, 0, 16, 4, 80, 25, false},
    {video_mode_text_80, 0, 0, 16, 4, 80, 25, false},
    {video_mode_text_mono, 0, 0, 16, 4, 80, 25, true},
    {video_mode_cga_graphics, 320, 200, 4, 2, 40, 25, false},
    {video_mode_hercules, 720, 348, 2, 1, 80, 25, true},
    {video_mode_ega_200_lines, 640, 200, 16, 4, 80, 25, false},
    {video_mode_ega_mono, 640, 350, 4, 2, 80, 25, true},
    {video_mode_ega_350_lines, 640, 350, 16, 4, 80, 25, false},
    {video_mode_vga_480_lines, 640, 480, 16, 4, 80, 30, false},
    {video_mode_vga_256_colors, 320, 200, 256, 8, 40, 25, false},
};

constexpr pc_mode other_graphics_modes[] = {
    {5, 320, 200, 4, 2, 40, 25, false},
    {6, 640, 200, 2, 1, 80, 25, false},
    {13, 320, 200, 16, 4, 40, 25, false},
    {17, 640, 480, 2, 1, 80, 30, false},
    // The Tandy 1000's and PCjr's own: 8 shares its number with the Hercules card's graphics.
    {8, 160, 200, 16, 4, 20, 25, false},
    {9, 320, 200, 16, 4, 40, 25, false},
    {10, 640, 200, 4, 2, 80, 25, false},
};

// 0x00BBGGRR from components 0 to 63.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) {
    // Red takes the low byte: rgb(42, 21, 0), the entry at index 6 below, is 0x00152A.
    return b << 16 | g << 8 | r;
}

// The 16 colours of the EGA and of the VGA's first 16 registers.
constexpr int32_t ega_colors[16] = {
    rgb(0, 0, 0),    rgb(0, 0, 42),   rgb(0, 42, 0),   rgb(0, 42, 42),
    rgb(42, 0, 0),   rgb(42, 0, 42),  rgb(42, 21, 0),  rgb(42, 42, 42),
    rgb(21, 21, 21), rgb(21, 21, 63), rgb(21, 63, 21), rgb(21, 63, 63),
    rgb(63, 21, 21), rgb(63, 21, 63), rgb(63, 63, 21), rgb(63, 63, 63),
};

// The CGA graphics mode's default: CGA palette 1 in high intensity.
constexpr int32_t cga_colors[4] = {ega_colors[0], ega_colors[11], ega_colors[13], ega_colors[15]};

// Monochrome graphics: off, on (Hercules); off, normal, blinking, intense (EGA monochrome).
constexpr int32_t hercules_colors[2] = {rgb(0, 0, 0), rgb(63, 63, 63)};
// Normal and blinking share one grey, since a colour value cannot express blinking.
constexpr int32_t mono_graphics_colors[4] = {rgb(0, 0, 0), rgb(42, 42, 42), rgb(42, 42, 42),
                                             rgb(63, 63, 63)};

// The VGA's default 256 colours: the 16 EGA colours, 16 greys, then nine runs of 24 hues
// (three intensities, each at three saturations), then 8 blacks.
void fill_vga_256(int32_t* palette) {
    // The parts must add up to the whole palette: 16 + 16 + 9 * 24 is 248, and the 8 blacks make
    // 256.
    for (int i = 0; i < 16; ++i)
        palette[i] = ega_colors[i];
    constexpr int32_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i)
        palette[16 + i] = rgb(greys[i], greys[i], greys[i]);
    // Levels from the least to the most of a component, for each run.
    constexpr int32_t levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int run = 0; run < 9; ++run) {
        const int32_t* l = levels[run];
        // The hue wheel from blue through magenta, red, yellow, green and cyan: for each of its
        // 24 steps, the level index of red, green and blue.
        for (int step = 0; step < 24; ++step) {
            // Six phases of four steps; in each, one component moves a level per step while the
            // other two stay at level 0 or 4. Step 5 is phase 1 with k 1, so red 4, green 0, blue
            // 3: in run 0 that is rgb(63, 0, 47), at index 37.
            int phase = step / 4, k = step % 4;
            int r = 0, g = 0, b = 0;
            switch (phase) {
            // k stops at 3, and the corner colour itself is step 0 of the next phase, so no hue
            // appears twice in a run.
            case 0:
                r = k, g = 0, b = 4;
                break; // blue to magenta
            case 1:
                r = 4, g = 0, b = 4 - k;
                break; // magenta to red
            case 2:
                r = 4, g = k, b = 0;
                break; // red to yellow
            case 3:
                r = 4 - k, g = 4, b = 0;
                break; // yellow to green
            case 4:
                r = 0, g = 4, b = k;
                break; // green to cyan
            default:
                r = 0, g = 4 - k, b = 4;
                break; // cyan to blue
            }
            // The last write, run 8 at step 23, lands on 32 + 192 + 23 = 247, just below the
            // blacks.
            palette[32 + run * 24 + step] = rgb(l[r], l[g], l[b]);
        }
    }
    for (int i = 248; i < 256; ++i)
        palette[i] = 0;
}

} // namespace

const pc_mode* find_pc_mode(int16_t number) {
    for (const pc_mode& m : modes)
        if (m.number == number)
            return &m;
    return nullptr;
}

const pc_mode* find_other_graphics_mode(int16_t number) {
    for (const pc_mode& m : other_graphics_modes)
        if (m.number == number)
            return &m;
    return nullptr;
}

bool adapter_shows_mode(int16_t adapter, int16_t memory_kb, int16_t mode) {
    (void)memory_kb;
    // The colour text modes are tested as one range of numbers, so any number between the two ends
    // counts as one of them.
    bool cga_modes = (mode >= video_mode_text_40_grey && mode <= video_mode_text_80) ||
                     mode == video_mode_cga_graphics;
    // The sets nest: the EGA shows what the CGA does and more, and the VGA adds to the EGA's. The
    // Hercules graphics mode is in none of them.
    bool ega_modes = cga_modes || mode == video_mode_text_mono ||
                     mode == video_mode_ega_200_lines || mode == video_mode_ega_mono ||
                     mode == video_mode_ega_350_lines;
    switch (adapter) {
    case adapter_monochrome:
        return mode == video_mode_text_mono;
    case adapter_hercules:
        return mode == video_mode_text_mono || mode == video_mode_hercules;
    case adapter_cga:
    case adapter_olivetti_cga:
        return cga_modes;
    case adapter_mcga:
        return cga_modes || mode == video_mode_vga_256_colors;
    case adapter_ega:
    case adapter_olivetti_ega:
        return ega_modes;
    case adapter_vga:
    case adapter_olivetti_vga:
        return ega_modes || mode == video_mode_vga_480_lines || mode == video_mode_vga_256_colors;
    // An unknown adapter shows nothing, which makes screen_state::start fall back to its natural
    // text mode.
    default:
        return false;
    }
}

int16_t mode_colors(const pc_mode& mode, int16_t memory_kb) {
    // 64 KB itself still means 4 colours; only above it does the table's count hold. The adapter
    // is not looked at, so callers must pass the real memory size.
    return mode.number == video_mode_ega_350_lines && memory_kb <= 64 ? 4 : mode.colors;
}

video_config config_of_mode(const pc_mode& m, int16_t adapter, int16_t monitor, int16_t memory_kb) {
    int16_t colors = mode_colors(m, memory_kb);
    // Four colours need 2 bits, but the table gives this mode the 4 bits of its 16-colour form.
    int16_t bits =
        colors == 4 && m.number == video_mode_ega_350_lines ? int16_t(2) : m.bits_per_pixel;
    // Graphics modes report a single page. Text modes, known by width 0, report 8, or 4 for 80
    // columns on a CGA, where a page takes twice the memory of a 40-column one.
    int16_t pages = 1;
    if (m.width == 0)
        pages = int16_t(m.columns == 80 && (adapter & adapter_kind_bits) == adapter_cga ? 4 : 8);
    return video_config{m.width, m.height, m.columns, m.rows,  colors,   bits,
                        pages,   m.number, adapter,   monitor, memory_kb};
}

int16_t default_text_color(const pc_mode& m, int16_t memory_kb) {
    int16_t colors = mode_colors(m, memory_kb);
    // The cap matters only for 256 colours, which give 15 rather than 255; 2 colours give 1, 4
    // give 3 and 16 give 15.
    return m.width == 0 ? int16_t(7) : int16_t(colors > 16 ? 15 : colors - 1);
}

void load_default_palette(const pc_mode& mode, int16_t memory_kb, int32_t* palette) {
    // Clearing first keeps entries beyond the mode's colours from holding the previous mode's
    // values. The caller's array must have room for 256 entries.
    for (int i = 0; i < 256; ++i)
        palette[i] = 0;
    switch (mode.number) {
    case video_mode_cga_graphics:
        for (int i = 0; i < 4; ++i)
            palette[i] = cga_colors[i];
        break;
    case video_mode_hercules:
        for (int i = 0; i < 2; ++i)
            palette[i] = hercules_colors[i];
        break;
    case video_mode_ega_mono:
        for (int i = 0; i < 4; ++i)
            palette[i] = mono_graphics_colors[i];
        break;
    case video_mode_vga_256_colors:
        fill_vga_256(palette);
        break;
    default:
        // Asks mode_colors rather than the table, so that the 350-line mode with 64 KB gets four
        // entries matching its reduced colour count.
        if (mode_colors(mode, memory_kb) == 4) {
            for (int i = 0; i < 4; ++i)
                palette[i] = cga_colors[i];
        } else {
            for (int i = 0; i < 16; ++i)
                palette[i] = ega_colors[i];
        }
        break;
    }
}

int16_t nearest_ega_index(int32_t color) {
    int16_t best = 0;
    // A negative distance marks that nothing has been compared yet, so entry 0 is always accepted
    // first.
    int32_t best_distance = -1;
    for (int16_t i = 0; i < 16; ++i) {
        int32_t d = 0;
        // Visits red, green and blue in turn and compares six bits of each. The squares add up to
        // at most 3 * 63 * 63 = 11907.
        for (int shift = 0; shift <= 16; shift += 8) {
            int32_t delta = ((ega_colors[i] >> shift) & 0x3F) - ((color >> shift) & 0x3F);
            d += delta * delta;
        }
        // The strict comparison keeps the lower index on a tie: rgb(0, 0, 21) is equally far from
        // black and from blue, and gives 0.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

int32_t nearest_ega_color(int32_t color) {
    return ega_colors[nearest_ega_index(color)];
}
