// The picture frame: what goes out, and when, for the graphics screens as true pixels.
#include "platform/front_ends/terminal/picture_frame.h"

#include <string.h>

#include "platform/common/modes.h"

namespace {

// Deletes every placement and image (quietly): the kitty graphics protocol's "delete all".
constexpr char kitty_delete_all[] = "\x1b_Ga=d,d=A,q=2\x1b\\";
// The image of what changed since the whole picture went out, and what deletes it.
constexpr int kitty_band_id = 2;
constexpr char kitty_delete_band[] = "\x1b_Ga=d,d=I,i=2,q=2\x1b\\";
constexpr pixel_size default_cell{10, 20};
// The largest cell and window the terminal's word is taken for.
constexpr pixel_size largest_cell{64, 128};
constexpr int largest_window = 8192;

} // namespace

graphics_kind graphics_kind_of(const graphics_support& support) {
    if (!support.answered)
        return graphics_kind::none;
    if (support.kitty)
        return graphics_kind::kitty;
    return support.sixel ? graphics_kind::sixel : graphics_kind::none;
}

bool graphics_wanted(const char* setting) {
    if (setting == nullptr)
        return true;
    for (const char* off : {"off", "no", "none", "0"})
        if (strcasecmp(setting, off) == 0)
            return false;
    return true;
}

pixel_size cell_pixels(terminal_size cells, pixel_size window, const graphics_support& support) {
    auto sane_cell = [](int width, int height) {
        return width > 0 && height > 0 && width <= largest_cell.width &&
               height <= largest_cell.height;
    };
    if (window.width > 0 && window.height > 0 && cells.columns > 0 && cells.rows > 0) {
        pixel_size cell{window.width / cells.columns, window.height / cells.rows};
        if (window.width <= largest_window && window.height <= largest_window &&
            sane_cell(cell.width, cell.height))
            return cell;
        if (window.width >= cells.columns && window.height >= cells.rows)
            return pixel_size{0, 0}; // a size no window has: no picture
    }
    if (support.cell_width != 0 || support.cell_height != 0)
        return sane_cell(support.cell_width, support.cell_height)
                   ? pixel_size{support.cell_width, support.cell_height}
                   : pixel_size{0, 0};
    return default_cell;
}

void draw_input_cursor(const pc_machine& pc, pc_picture& picture) {
    if (!pc.graphics() || !pc.cursor_shown())
        return;
    text_position at = pc.position();
    pixel_box cell = pc.cell_pixels(at.row, at.column);
    int16_t colors = mode_colors(pc.mode(), pc.setup().memory_kb);
    int16_t index = int16_t(pc.text_color() & (colors > 0 ? colors - 1 : 0));
    int32_t color = pc.palette(index);
    for (int y = cell.bottom - 2; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
                put_color_value(picture, x, y, color);
}

int picture_scale(int width, int height, pixel_size box) {
    if (width <= 0 || height <= 0)
        return 0;
    int across = box.width / width, down = box.height / height;
    return across < down ? across : down;
}

pc_picture scaled_picture(const pc_picture& p, int scale) {
    if (scale == 1)
        return p;
    pc_picture out = blank_picture(p.width * scale, p.height * scale);
    size_t row_bytes = size_t(out.width) * 3;
    for (int y = 0; y < p.height; ++y) {
        uint8_t* to = &out.rgb[size_t(y) * size_t(scale) * row_bytes];
        const uint8_t* in = &p.rgb[size_t(y) * size_t(p.width) * 3];
        for (int x = 0; x < p.width; ++x, in += 3)
            for (int k = 0; k < scale; ++k, to += 3)
                to[0] = in[0], to[1] = in[1], to[2] = in[2];
        for (int k = 1; k < scale; ++k) // the other rows of the line are the same
            memcpy(&out.rgb[(size_t(y) * size_t(scale) + size_t(k)) * row_bytes],
                   &out.rgb[size_t(y) * size_t(scale) * row_bytes], row_bytes);
    }
    return out;
}

bool picture_frame::render(const pc_picture& picture, terminal_size size, pixel_size cell,
                           std::string& out) {
    if (kind_ == graphics_kind::none || cell.width <= 0 || cell.height <= 0)
        return false;
    // Sixel moves the cursor below the picture: one row stays free, so nothing scrolls.
    int rows = kind_ == graphics_kind::sixel && size.rows > 1 ? size.rows - 1 : size.rows;
    pixel_size box{size.columns * cell.width, rows * cell.height};
    box.width = box.width < largest_window ? box.width : largest_window;
    box.height = box.height < largest_window ? box.height : largest_window;
    int scale = picture_scale(picture.width, picture.height, box);
    if (scale < 1)
        return false;
    bool same = valid_ && shown_ && size.rows == size_.rows && size.columns == size_.columns &&
                cell.width == cell_.width && cell.height == cell_.height &&
                picture.width == last_.width && picture.height == last_.height &&
                picture.rgb == last_.rgb;
    if (same)
        return true;
    bool band = valid_ && shown_ && size.rows == size_.rows && size.columns == size_.columns &&
                cell.width == cell_.width && cell.height == cell_.height &&
                picture.width == last_.width && picture.height == last_.height;
    // Only the band of cell rows that changed goes out, drawn at its place: with sixel over
    // what shows; with kitty graphics as one image of all that differs from the whole
    // picture last sent, in place of the band before (unless that is most of the picture).
    if (band &&
        changed_band(picture, kind_ == graphics_kind::kitty ? base_ : last_, scale, cell, out)) {
        last_ = picture;
        return true;
    }
    if (!shown_ || !valid_)
        out += "\x1b[?25l\x1b[0m\x1b[2J"; // the characters of a text screen go
    out += "\x1b[H";
    if (kind_ == graphics_kind::kitty) {
        out += kitty_delete_all; // the old one goes first
        out += kitty_of(scaled_picture(picture, scale));
        base_ = picture;
    } else {
        out += sixel_of(scaled_picture(picture, scale));
    }
    shown_ = true;
    valid_ = true;
    size_ = size;
    cell_ = cell;
    last_ = picture;
    return true;
}

bool picture_frame::changed_band(const pc_picture& picture, const pc_picture& shown, int scale,
                                 pixel_size cell, std::string& out) {
    if (shown.width != picture.width || shown.height != picture.height)
        return false;
    size_t row_bytes = size_t(picture.width) * 3;
    int first = 0, last = picture.height - 1;
    auto row_same = [&](int y) {
        return memcmp(&picture.rgb[size_t(y) * row_bytes], &shown.rgb[size_t(y) * row_bytes],
                      row_bytes) == 0;
    };
    while (first <= last && row_same(first))
        ++first;
    while (last >= first && row_same(last))
        --last;
    bool kitty = kind_ == graphics_kind::kitty;
    if (first > last) {
        if (kitty)
            out += kitty_delete_band;
        return true;
    }
    if (kitty && (last - first + 1) * 2 > picture.height)
        return false; // most of it: the whole picture again
    // From the top of the cell row the change starts in, to its end in whole sixel bands of
    // six rows (a band cut short could paint the rows below it), within the picture.
    int height = picture.height * scale;
    int cell_row = first * scale / cell.height;
    int top = cell_row * cell.height;
    int bottom = (last + 1) * scale;
    bottom = top + (bottom - top + 5) / 6 * 6;
    bottom = bottom < height ? bottom : height;
    pc_picture scaled = scaled_picture(picture, scale);
    pc_picture part = blank_picture(scaled.width, bottom - top);
    memcpy(part.rgb.data(), &scaled.rgb[size_t(top) * size_t(scaled.width) * 3], part.rgb.size());
    out += "\x1b[";
    out += std::to_string(cell_row + 1);
    out += ";1H";
    if (kitty) {
        out += kitty_delete_band;
        out += kitty_of(part, kitty_band_id, 1);
    } else {
        out += sixel_of(part);
    }
    return true;
}

void picture_frame::clear(std::string& out) {
    if (!shown_)
        return;
    if (kind_ == graphics_kind::kitty)
        out += kitty_delete_all;
    out += "\x1b[0m\x1b[2J"; // sixel images go with the characters they cover
    shown_ = false;
    valid_ = false;
}

const char* picture_frame::leave_bytes() const {
    return kind_ == graphics_kind::kitty ? kitty_delete_all : nullptr;
}
