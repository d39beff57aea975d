// The picture frame: what goes out, and when, for the graphics screens as true pixels.
#include "platform/front_ends/terminal/picture_frame.h"

#include <string.h>

#include "platform/common/modes.h"

namespace {

// Deletes every placement and image (quietly): the kitty graphics protocol's "delete all".
constexpr char kitty_delete_all[] = "\x1b_Ga=d,d=A,q=2\x1b\\";
// The band images of kitty graphics, laid over the whole picture, each above those before
// (its id is its place): ids from here, and the whole picture again before they run out.
constexpr int first_band_id = 2;
constexpr int last_band_id = 1 << 30;
// A sixel image is drawn in bands of six pixel rows.
constexpr int sixel_band = 6;
// The largest cell and window the terminal's word is taken for.
constexpr pixel_size largest_cell{64, 128};
constexpr int largest_window = 8192;

int rounded_up(int value, int step) {
    return (value + step - 1) / step * step;
}

int least_common_multiple(int a, int b) {
    int x = a, y = b;
    while (y != 0) {
        int r = x % y;
        x = y;
        y = r;
    }
    return a / x * b;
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
    return pixel_size{0, 0};
}

void draw_input_cursor(const pc_machine& pc, pc_picture& picture) {
    if (!pc.graphics() || !pc.cursor_shown())
        return;
    text_position at = pc.position();
    pixel_box cell = pc.cell_pixels(at.row, at.column);
    int16_t colors = mode_colors(pc.mode(), pc.setup().memory_kb);
    int16_t index = int16_t(pc.text_color() & (colors > 0 ? colors - 1 : 0));
    int32_t color = pc.palette(index);
    int last_line = cell.bottom - 1; // left as it is, a gap above the next row
    for (int y = last_line - 2; y < last_line; ++y)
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

pixel_size picture_frame::framed_size(const pc_picture& picture, int scale, pixel_size box) const {
    pixel_size size{rounded_up(picture.width * scale, cell_.width),
                    rounded_up(picture.height * scale, cell_.height)};
    if (kind_ == graphics_kind::sixel) {
        int both = rounded_up(size.height, least_common_multiple(cell_.height, sixel_band));
        if (both <= box.height)
            size.height = both;
    }
    return size;
}

pc_picture picture_frame::framed(const pc_picture& picture) const {
    pc_picture scaled = scale_picture(picture, scale_);
    if (scaled.width == image_.width && scaled.height == image_.height)
        return scaled;
    pc_picture out = blank_picture(image_.width, image_.height);
    size_t row_bytes = size_t(scaled.width) * 3;
    for (int y = 0; y < scaled.height; ++y)
        memcpy(&out.rgb[size_t(y) * size_t(out.width) * 3], &scaled.rgb[size_t(y) * row_bytes],
               row_bytes);
    return out;
}

pixel_size picture_frame::room(terminal_size size, pixel_size cell) const {
    // Sixel moves the cursor below the picture: one row stays free, so nothing scrolls.
    int rows = kind_ == graphics_kind::sixel && size.rows > 1 ? size.rows - 1 : size.rows;
    pixel_size box{size.columns * cell.width, rows * cell.height};
    box.width = box.width < largest_window ? box.width : largest_window;
    box.height = box.height < largest_window ? box.height : largest_window;
    if (largest_.width > 0 && largest_.height > 0) {
        box.width = box.width < largest_.width ? box.width : largest_.width;
        box.height = box.height < largest_.height ? box.height : largest_.height;
    }
    return box;
}

pc_picture picture_within(const pc_machine& pc, const pc_picture& picture, pixel_size room) {
    screen_image image = image_of(pc);
    if (image.rows <= 0 || image.columns <= 0 ||
        (picture.height <= room.height && picture.width <= room.width))
        return {};
    pc_picture out = picture;
    if (out.height > room.height) {
        int line = picture.height / image.rows;
        std::vector<int> rows = rows_shown(image, room.height / line);
        if (rows.empty())
            return {};
        out = blank_picture(picture.width, int(rows.size()) * line);
        size_t row_bytes = size_t(picture.width) * 3;
        for (size_t i = 0; i < rows.size(); ++i) {
            pixel_box cell = pc.cell_pixels(int16_t(rows[i] + 1), 1);
            for (int y = 0; y < line && cell.top + y < picture.height; ++y)
                memcpy(&out.rgb[(i * size_t(line) + size_t(y)) * row_bytes],
                       &picture.rgb[size_t(cell.top + y) * row_bytes], row_bytes);
        }
    }
    if (out.width <= room.width)
        return out;
    int cut = out.width - room.width, kept = room.width - 1; // and the last column
    pixel_box last = pc.cell_pixels(1, int16_t(image.columns));
    if (cut > last.right - last.left - 1)
        return {};
    // Each pixel of those columns is the background, or a pixel of a line across them (the
    // frame's top and bottom edges), which is only shortened.
    pc_picture background = blank_picture(1, 1);
    put_color_value(background, 0, 0, pc.palette(0));
    auto at = [&](int x, int y) {
        return &out.rgb[(size_t(y) * size_t(out.width) + size_t(x)) * 3];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = kept; x < kept + cut; ++x)
            if (memcmp(at(x, y), background.rgb.data(), 3) != 0 &&
                (memcmp(at(x, y), at(x - 1, y), 3) != 0 || memcmp(at(x, y), at(x + 1, y), 3) != 0))
                return {};
    pc_picture narrow = blank_picture(room.width, out.height);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* from = &out.rgb[size_t(y) * size_t(out.width) * 3];
        uint8_t* to = &narrow.rgb[size_t(y) * size_t(narrow.width) * 3];
        memcpy(to, from, size_t(kept) * 3);
        memcpy(to + size_t(kept) * 3, from + size_t(out.width - 1) * 3, 3);
    }
    return narrow;
}

bool picture_frame::render(const pc_picture& picture, terminal_size size, pixel_size cell,
                           std::string& out) {
    if (kind_ == graphics_kind::none || cell.width <= 0 || cell.height <= 0)
        return false;
    pixel_size box = room(size, cell);
    bool same_place = valid_ && shown_ && size.rows == size_.rows &&
                      size.columns == size_.columns && cell.width == cell_.width &&
                      cell.height == cell_.height && picture.width == last_.width &&
                      picture.height == last_.height;
    if (same_place && picture.rgb == last_.rgb)
        return true;
    pixel_size was_cell = cell_;
    cell_ = cell;
    int scale = picture_scale(picture.width, picture.height, box);
    pixel_size image{0, 0};
    for (; scale >= 1; --scale) {
        image = framed_size(picture, scale, box);
        if (image.width <= box.width && image.height <= box.height)
            break;
    }
    if (scale < 1) {
        cell_ = was_cell;
        return false;
    }
    // Only the band of cell rows that changed goes out, drawn at its place over what shows.
    if (same_place && scale == scale_ && changed_band(picture, out)) {
        last_ = picture;
        return true;
    }
    scale_ = scale;
    image_ = image;
    if (!shown_ || !valid_)
        out += "\x1b[?25l\x1b[0m\x1b[2J"; // the characters of a text screen go
    out += "\x1b[H";
    if (kind_ == graphics_kind::kitty) {
        out += kitty_delete_all; // the old one goes first, and every band with it
        out += kitty_of(framed(picture));
        // Cells in whole: a picture a pixel or so wider than its cells takes one more.
        band_of_cell_.assign(
            size_t((image_.height / cell_.height + 1) * (image_.width / cell_.width + 1)), 0);
        bands_.clear();
        next_band_ = first_band_id;
    } else {
        out += sixel_of(framed(picture));
    }
    shown_ = true;
    valid_ = true;
    size_ = size;
    last_ = picture;
    return true;
}

bool picture_frame::changed_band(const pc_picture& picture, std::string& out) {
    // The box of pixels that differ from what shows.
    int first = picture.height, last = -1, left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* now = &picture.rgb[size_t(y) * size_t(picture.width) * 3];
        const uint8_t* was = &last_.rgb[size_t(y) * size_t(picture.width) * 3];
        if (memcmp(now, was, size_t(picture.width) * 3) == 0)
            continue;
        first = first < y ? first : y;
        last = y;
        int x = 0, end = picture.width - 1;
        while (memcmp(now + x * 3, was + x * 3, 3) == 0)
            ++x;
        while (memcmp(now + end * 3, was + end * 3, 3) == 0)
            --end;
        left = left < x ? left : x;
        right = right > end ? right : end;
    }
    if (last < 0)
        return true;
    bool kitty = kind_ == graphics_kind::kitty;
    if (kitty && (last - first + 1) * (right - left + 1) * 2 > picture.height * picture.width)
        return false; // most of it: the whole picture again
    if (kitty && next_band_ >= last_band_id)
        return false; // the last id: the whole picture again, and its bands from the first
    // From the edges of the cells the change starts in to those of the cells it ends in; a
    // sixel band also ends where a sixel band does, as one cut short could paint the lines
    // below it, within the picture.
    int top = first * scale_ / cell_.height * cell_.height;
    int step = kitty ? cell_.height : least_common_multiple(cell_.height, sixel_band);
    int bottom = top + rounded_up((last + 1) * scale_ - top, step);
    bottom = bottom < image_.height ? bottom : image_.height;
    int from = left * scale_ / cell_.width * cell_.width;
    int to = rounded_up((right + 1) * scale_, cell_.width);
    to = to < image_.width ? to : image_.width;
    pc_picture whole = framed(picture);
    pc_picture part = blank_picture(to - from, bottom - top);
    for (int y = top; y < bottom; ++y)
        memcpy(&part.rgb[size_t(y - top) * size_t(part.width) * 3],
               &whole.rgb[(size_t(y) * size_t(whole.width) + size_t(from)) * 3],
               size_t(part.width) * 3);
    cell_box cells{top / cell_.height, from / cell_.width,
                   (bottom + cell_.height - 1) / cell_.height,
                   (to + cell_.width - 1) / cell_.width};
    out += "\x1b[";
    out += std::to_string(cells.top + 1);
    out += ';';
    out += std::to_string(cells.left + 1);
    out += 'H';
    if (kitty) {
        int id = next_band_++;
        out += kitty_of(part, id, id);
        place_band(id, cells, out);
    } else {
        out += sixel_of(part);
    }
    return true;
}

void picture_frame::place_band(int id, cell_box cells, std::string& out) {
    int columns = image_.width / cell_.width + 1;
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column)
            if (size_t(row * columns + column) < band_of_cell_.size())
                band_of_cell_[size_t(row * columns + column)] = id;
    bands_.push_back(id);
    // A band that no cell shows any more is covered by those after it: it goes.
    std::vector<int> showing;
    for (int band : bands_) {
        bool shows = false;
        for (int owner : band_of_cell_)
            shows = shows || owner == band;
        if (shows) {
            showing.push_back(band);
        } else {
            out += "\x1b_Ga=d,d=I,i=";
            out += std::to_string(band);
            out += ",q=2\x1b\\";
        }
    }
    bands_.swap(showing);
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
