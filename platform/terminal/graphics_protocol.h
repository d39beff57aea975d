// True pixels in terminals that can show them: the query that asks a terminal whether it
// speaks the kitty graphics protocol or sixel, the reading of its replies, and a picture in
// either form. Pure: bytes in, bytes out, no terminal.
#pragma once

#include <stddef.h>

#include <string>

#include "platform/emulated/picture.h"

// Asks for kitty graphics (a one-pixel query image, id 31) and then the primary device
// attributes, which every terminal answers; the answer to the first comes before the second.
inline constexpr char graphics_query[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAAAA\x1b\\\x1b[c";

struct graphics_support {
    bool kitty = false;
    bool sixel = false;    // the device attributes name feature 4
    bool answered = false; // the device attributes came: nothing more will
    size_t used = 0;       // bytes of the replies; what follows them is typed input
};

// Reads the replies to graphics_query at the start of `bytes`. Bytes before the device
// attributes that belong to neither reply leave the support unknown (answered false).
graphics_support read_graphics_replies(const std::string& bytes);

// The picture as a sixel image in its own colours (at most 256; more are cut to a cube of
// 6 x 6 x 6), drawn at the cursor.
std::string sixel_of(const pc_picture& picture);

// The picture for the kitty graphics protocol, 24-bit, scaled by the terminal to `columns`
// by `rows` cells at the cursor, sent in chunks; the terminal answers nothing.
std::string kitty_of(const pc_picture& picture, int columns, int rows);
