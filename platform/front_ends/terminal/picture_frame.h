// The graphics screens as true pixels in terminals that show images (kitty graphics or
// sixel): which screens go out as a picture, the picture scaled to the window, and its removal.
#pragma once

#include <stdint.h>

#include <string>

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
// from the terminal's reply, else 10 x 20.
pixel_size cell_pixels(terminal_size cells, pixel_size window, const graphics_support& support);

// `picture` scaled, each pixel to its nearest, to the largest size that fits in `box` with
// its shape kept; at least one pixel each way.
pc_picture fit_picture(const pc_picture& picture, pixel_size box);

class picture_frame {
public:
    explicit picture_frame(graphics_kind kind = graphics_kind::none) : kind_(kind) {}

    graphics_kind kind() const { return kind_; }
    // Whether the screen goes out as a picture: a graphics mode in a terminal that shows
    // images. Text modes stay characters.
    bool shows(const pc_machine& pc) const { return kind_ != graphics_kind::none && pc.graphics(); }

    // Appends what shows `picture` from the window's top left corner, scaled to a window of
    // `size` cells of `cell` pixels; nothing when that is what the terminal shows already.
    void render(const pc_picture& picture, terminal_size size, pixel_size cell, std::string& out);
    // Appends what removes the picture shown, if one is.
    void clear(std::string& out);
    bool shown() const { return shown_; }
    // The terminal's content is unknown (after a resize or a resume): the next picture is sent.
    void invalidate() { valid_ = false; }

    // What removes every image of ours from the terminal on the way out (the alternate
    // screen takes sixel images with it), or null.
    const char* leave_bytes() const;

private:
    graphics_kind kind_;
    bool shown_ = false;
    bool valid_ = false;
    terminal_size size_{0, 0};
    pixel_size cell_{0, 0};
    pc_picture last_;
};
