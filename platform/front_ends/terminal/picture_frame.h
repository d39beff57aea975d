// The graphics screens as true pixels in terminals that show images (kitty graphics or
// sixel): which screens go out as a picture, the picture scaled to the window, and its removal.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/emulated/picture.h"
#include "platform/front_ends/terminal/graphics_protocol.h"
#include "platform/front_ends/terminal/renderer.h"

enum class graphics_kind : uint8_t { none, sixel, kitty };

// What the replies allow: kitty graphics before sixel, as they keep all colours.
graphics_kind graphics_kind_of(const graphics_support& support);

// Whether the environment's setting (NUMWORDS_GRAPHICS) lets the terminal be asked for
// graphics: not when it is "off", "no", "none" or "0".
bool graphics_wanted(const char* setting);

struct pixel_size {
    int width;
    int height;
};

// The pixels of one cell: from the window's size in pixels when the terminal gives it, else
// from the terminal's reply, else 0 x 0 (a cell size guessed would send a picture that does
// not fit), and the screens go out as characters. A window past 8192 pixels or a cell past
// 64 x 128 is no size a terminal has: 0 x 0 too.
pixel_size cell_pixels(terminal_size cells, pixel_size window, const graphics_support& support);

// The whole multiple a picture of `width` x `height` is shown at in `box`: the largest that
// fits, or 0 when even 1 : 1 does not. A picture is never shrunk: below 1 : 1 the text of
// the translation screen no longer reads right (numbers read as other numbers, by eye and by
// OCR, with pixels dropped or averaged alike), so the screen goes out as characters.
int picture_scale(int width, int height, pixel_size box);

// The input cursor in a graphics mode: two lines of the text position's cell in the text
// colour (steady: the PC's blinks), drawn into `picture` when the cursor shows. They are the
// lines a PC's text cursor takes, above the cell's last line, so the cursor stays clear of the
// letters of the row below.
void draw_input_cursor(const pc_machine& pc, pc_picture& picture);

// `picture` of `pc`'s screen cut to fit `room` as the characters are cut (see fit_image): its
// blank text rows go, and, for a window a few pixels narrow (kitty's 639 for its 71 cells), the
// blank pixel columns just inside the frame's right edge, at most those of the last text column.
// Empty when that is still too large, or when nothing need go.
pc_picture picture_within(const pc_machine& pc, const pc_picture& picture, pixel_size room);

class picture_frame {
public:
    // `largest`: the largest picture the terminal said it takes, 0 x 0 when it did not say.
    explicit picture_frame(graphics_kind kind = graphics_kind::none, pixel_size largest = {0, 0})
        : kind_(kind), largest_(largest) {}

    graphics_kind kind() const { return kind_; }
    // Whether the screen goes out as a picture: a graphics mode in a terminal that shows
    // images. Text modes stay characters.
    bool shows(const pc_machine& pc) const { return kind_ != graphics_kind::none && pc.graphics(); }

    // Appends what shows `picture` from the window's top left corner at the largest whole
    // multiple that fits both a window of `size` cells of `cell` pixels and the largest
    // picture the terminal takes; nothing when that is what the terminal shows already, and
    // only the band of cell rows that changed when the rest is shown already. The picture goes
    // out black to the edges of the cells it covers, and each band starts and ends on a cell
    // row's edge (with sixel also on a sixel band's), so no terminal fills part of a cell with
    // its own background. False, with nothing appended, when the picture does not fit at
    // 1 : 1: the screen goes out as characters.
    bool render(const pc_picture& picture, terminal_size size, pixel_size cell, std::string& out);
    // The room a picture has: the window's cells, less the row sixel keeps free, within the
    // largest picture the terminal takes.
    pixel_size room(terminal_size size, pixel_size cell) const;
    // Appends what removes the picture shown, if one is.
    void clear(std::string& out);
    bool shown() const { return shown_; }
    // The terminal's content is unknown (after a resize or a resume): the next picture is sent.
    void invalidate() { valid_ = false; }

    // What removes every image of ours from the terminal on the way out (the alternate
    // screen takes sixel images with it), or null.
    const char* leave_bytes() const;

private:
    // Appends the cells where `picture` differs from what shows, as one image at their place;
    // false when the whole picture should go instead.
    bool changed_band(const pc_picture& picture, std::string& out);
    // The picture as it goes out: scaled, and black to the edges of its cells.
    pc_picture framed(const pc_picture& picture) const;
    // The image's size at `scale`, in whole cells (and sixel bands where there is room).
    pixel_size framed_size(const pc_picture& picture, int scale, pixel_size box) const;
    // Cells of the picture, 0-based, the bottom and right ones not included.
    struct cell_box {
        int top, left, bottom, right;
    };
    // Kitty graphics: which band image each cell shows (0: the whole picture's), and the band
    // images that still show a cell.
    void place_band(int id, cell_box cells, std::string& out);

    graphics_kind kind_;
    pixel_size largest_;
    bool shown_ = false;
    bool valid_ = false;
    terminal_size size_{0, 0};
    pixel_size cell_{0, 0};
    int scale_ = 0;
    pixel_size image_{0, 0}; // the picture's size as it goes out
    pc_picture last_;
    std::vector<int> band_of_cell_;
    std::vector<int> bands_;
    int next_band_ = 0;
};
