// The picture frame: what goes out, and when, for the graphics screens as true pixels.
#include "platform/front_ends/terminal/picture_frame.h"

#include <string.h>

namespace {

// Deletes every placement and image (quietly): the kitty graphics protocol's "delete all".
constexpr char kitty_delete_all[] = "\x1b_Ga=d,d=A,q=2\x1b\\";
constexpr pixel_size default_cell{10, 20};

// The largest size of a picture of `width` x `height` that fits in `box` with its shape kept.
pixel_size fitted_size(int width, int height, pixel_size box) {
    pixel_size fit = box;
    if (int64_t(fit.width) * height > int64_t(fit.height) * width)
        fit.width = int(int64_t(fit.height) * width / height);
    else
        fit.height = int(int64_t(fit.width) * height / width);
    return pixel_size{fit.width < 1 ? 1 : fit.width, fit.height < 1 ? 1 : fit.height};
}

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
    if (window.width >= cells.columns && window.height >= cells.rows && cells.columns > 0 &&
        cells.rows > 0)
        return pixel_size{window.width / cells.columns, window.height / cells.rows};
    if (support.cell_width > 0 && support.cell_height > 0)
        return pixel_size{support.cell_width, support.cell_height};
    return default_cell;
}

pc_picture fit_picture(const pc_picture& p, pixel_size box) {
    pixel_size fit = fitted_size(p.width, p.height, box);
    pc_picture out = blank_picture(fit.width, fit.height);
    // The first and last pixels of a line stay first and last, so the frame's edges stay.
    auto from = [](int at, int to_size, int from_size) {
        return to_size > 1 ? int(int64_t(at) * (from_size - 1) / (to_size - 1)) : 0;
    };
    for (int y = 0; y < out.height; ++y) {
        int from_y = from(y, out.height, p.height);
        for (int x = 0; x < out.width; ++x) {
            int from_x = from(x, out.width, p.width);
            const uint8_t* in = &p.rgb[(size_t(from_y) * size_t(p.width) + size_t(from_x)) * 3];
            uint8_t* to = &out.rgb[(size_t(y) * size_t(out.width) + size_t(x)) * 3];
            to[0] = in[0], to[1] = in[1], to[2] = in[2];
        }
    }
    return out;
}

void picture_frame::render(const pc_picture& picture, terminal_size size, pixel_size cell,
                           std::string& out) {
    if (kind_ == graphics_kind::none)
        return;
    bool same = valid_ && shown_ && size.rows == size_.rows && size.columns == size_.columns &&
                cell.width == cell_.width && cell.height == cell_.height &&
                picture.width == last_.width && picture.height == last_.height &&
                picture.rgb == last_.rgb;
    if (same)
        return;
    if (!shown_ || !valid_)
        out += "\x1b[?25l\x1b[0m\x1b[2J"; // the characters of a text screen go
    out += "\x1b[H";
    if (kind_ == graphics_kind::kitty) {
        // The terminal scales the picture to whole cells; the old one goes first.
        pixel_size box = fitted_size(picture.width, picture.height,
                                     {size.columns * cell.width, size.rows * cell.height});
        int columns = box.width / cell.width, rows = box.height / cell.height;
        out += kitty_delete_all;
        out += kitty_of(picture, columns < 1 ? 1 : columns, rows < 1 ? 1 : rows);
    } else {
        // Sixel moves the cursor below the picture: one row stays free, so nothing scrolls.
        int rows = size.rows > 1 ? size.rows - 1 : 1;
        out += sixel_of(fit_picture(picture, {size.columns * cell.width, rows * cell.height}));
    }
    shown_ = true;
    valid_ = true;
    size_ = size;
    cell_ = cell;
    last_ = picture;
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
