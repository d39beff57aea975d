// True pixels in terminals that can show them: the query that asks a terminal whether it
// speaks the kitty graphics protocol or sixel, the reading of its replies, and a picture in
// either form. Pure: bytes in, bytes out, no terminal.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "platform/emulated/picture.h"

// Asks for the size of a character cell in pixels, for kitty graphics (a one-pixel query
// image, id 31) and then for the primary device attributes, which every terminal answers;
// terminals answer in order, so the others' answers, if any, come first.
inline constexpr char graphics_query[] =
    "\x1b[16t\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAAAA\x1b\\\x1b[c";

struct graphics_support {
    bool kitty = false;
    bool sixel = false;    // the device attributes name feature 4
    bool answered = false; // the device attributes came: nothing more will
    size_t used = 0;       // bytes of the replies; what follows them is typed input
    int cell_width = 0;    // a character cell in pixels, 0 when the terminal did not say
    int cell_height = 0;
};

// Reads the replies to graphics_query at the start of `bytes`. Bytes before the device
// attributes that belong to none of the replies leave the support unknown (answered false).
graphics_support read_graphics_replies(const std::string& bytes);

// Takes the replies to graphics_query out of a terminal's input as it comes, in reads of any
// size, and hands on everything else (keys typed meanwhile) in its order. Reading ends when
// the device attributes come, or when they are overdue.
class graphics_reply_reader {
public:
    // How long the replies may take after the query.
    static constexpr int64_t patience_ms = 1000;
    // How long the start of what may be a reply waits for its rest before it counts as typed
    // (a lone Escape is a key).
    static constexpr int64_t held_ms = 100;

    // The query went out at `now_ms`: reading starts.
    void start(int64_t now_ms);
    // `count` bytes came at `now_ms`; what is not a reply is appended to `typed`.
    void feed(const uint8_t* bytes, size_t count, int64_t now_ms, std::string& typed);
    // Time has passed: once a wait is over what is held goes to `typed`, and once the replies
    // are overdue reading ends.
    void tick(int64_t now_ms, std::string& typed);
    // The input has ended: what is held goes to `typed`, and reading ends.
    void finish(std::string& typed);

    bool reading() const { return reading_; }
    // When tick has something to do, or -1 when not reading.
    int64_t deadline() const;
    const graphics_support& support() const { return support_; }

private:
    void take_replies(int64_t now_ms, std::string& typed);
    void stop(std::string& typed);

    bool reading_ = false;
    int64_t give_up_ms_ = 0;
    int64_t held_since_ms_ = 0;
    std::string held_;
    graphics_support support_;
};

// The picture as a sixel image in its own colours (at most 256; more are cut to a cube of
// 6 x 6 x 6), drawn at the cursor.
std::string sixel_of(const pc_picture& picture);

// The picture for the kitty graphics protocol, 24-bit, scaled by the terminal to `columns`
// by `rows` cells at the cursor, which stays where it is; compressed with zlib and sent in
// chunks, the terminal answers nothing.
std::string kitty_of(const pc_picture& picture, int columns, int rows);
