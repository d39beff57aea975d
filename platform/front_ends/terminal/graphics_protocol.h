// True pixels in terminals that can show them: the questions that find whether a terminal
// speaks the kitty graphics protocol or sixel, what its replies tell, and a picture in either
// form. Pure: replies in, bytes out, no terminal.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "platform/emulated/picture.h"
#include "platform/keys/key_decoder.h"

// The questions asked of a terminal at the start, each round chosen by what the answers
// before showed it can take, so that none leaves a trace: first its version (XTVERSION), the
// keypad's and the cursor's modes (DECRQM, to give them back as they were) and the device
// attributes, which every terminal answers and answers last; the kitty graphics query
// only of a terminal that names itself as one that speaks it; the largest sixel picture
// (XTSMGRAPHICS) only of a terminal that shows sixel; the cell size only when a picture may
// be shown and the window's pixels are not known.
struct graphics_support {
    bool kitty = false;
    bool sixel = false;    // the device attributes name feature 4
    bool answered = false; // the device attributes came
    int cell_width = 0;    // a character cell in pixels, 0 when the terminal did not say
    int cell_height = 0;
    int largest_width = 0; // the largest sixel picture, 0 when the terminal did not say
    int largest_height = 0;
    // The keypad's application mode (DECNKM, 66) and the cursor's visibility (DECTCEM, 25) as
    // the terminal had them: 1 set, 2 reset, 0 not known.
    int keypad_mode = 0;
    int cursor_mode = 0;
    std::string version; // the terminal's name and version, as it gave them
};

// The first questions: the terminal's version, the modes of the keypad and the cursor, then
// the device attributes.
inline constexpr char first_questions[] = "\x1b[>0q\x1b[?66$p\x1b[?25$p\x1b[c";
// The kitty graphics query: a one-pixel image, id 31, that is not kept.
inline constexpr char kitty_question[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// The cell's size in pixels.
inline constexpr char cell_question[] = "\x1b[16t";
// The largest sixel picture the terminal takes (XTSMGRAPHICS: graphics geometry, its maximum);
// xterm drops a larger one whole, and every picture after it.
inline constexpr char largest_sixel_question[] = "\x1b[?2;1;0S";

class graphics_inquiry {
public:
    // How long each round's answers may take.
    static constexpr int64_t patience_ms = 1000;
    static constexpr int64_t longest_round_ms = 5000;

    // Returns the first questions, asked at `now_ms`.
    std::string start(int64_t now_ms);
    // Takes a reply; returns the next round's questions, if it opens one. `pixels_known`:
    // the window's size in pixels is known without asking.
    std::string take(const terminal_reply& reply, int64_t now_ms, bool pixels_known);
    // Bytes came at `now_ms` while asking: a reply that trickles keeps the round open, up to
    // longest_round_ms from its start.
    void heard(int64_t now_ms);
    // Time has passed: once the answers are overdue the asking ends.
    void tick(int64_t now_ms);
    // The input has ended: the asking ends with what came.
    void finish() { asking_ = false; }

    bool asking() const { return asking_; }
    // When tick has something to do, or -1 when not asking.
    int64_t deadline() const { return asking_ ? give_up_ms_ : -1; }
    const graphics_support& support() const { return support_; }

private:
    bool asking_ = false;
    int round_ = 0;
    int64_t round_start_ms_ = 0;
    int64_t give_up_ms_ = 0;
    graphics_support support_;
};

// Whether a terminal that gives this version speaks the kitty graphics protocol.
bool version_speaks_kitty(const std::string& version);

// The picture as a sixel image in its own colours (at most 256; more are cut to a cube of
// 6 x 6 x 6), drawn at the cursor.
std::string sixel_of(const pc_picture& picture);

// The picture for the kitty graphics protocol, 24-bit, shown pixel for pixel at the cursor,
// which stays where it is; compressed with zlib and sent in chunks, the terminal answers
// nothing. A non-zero `id` names the image (so that it can be deleted alone) and `z` sets
// its place above others.
std::string kitty_of(const pc_picture& picture, int id = 0, int z = 0);
