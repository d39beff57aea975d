// Reads what a terminal sends: key sequences become BIOS key words and shift flags, and the
// terminal's replies to questions (device attributes, its version, cell and window sizes, the
// graphics protocol's answers) become replies. One parser reads both, so a reply is never
// taken for keys, whenever and however it comes.
//
// Pure: fed bytes and the time they came, it keeps only what the sequence in progress needs
// (its parameters, a string's opening, a pending Escape or Alt, a UTF-8 character so far, and
// a carriage return whose line feed is the same Enter), so every case can be tested byte by
// byte without a terminal.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/pc_key.h"
#include "platform/keys/utf8.h"

// What the terminal said of itself.
struct terminal_reply {
    enum class kind : uint8_t {
        device_attributes, // ESC [ ? class ; feature ... c (4 is sixel)
        version,           // ESC P > | name ESC \ (XTVERSION)
        graphics,          // ESC _ G answer ESC \ (the kitty graphics protocol)
        cell_pixels,       // ESC [ 6 ; height ; width t
        window_pixels,     // ESC [ 4 ; height ; width t
        color_registers,   // ESC [ ? 1 ; 0 ; count S (XTSMGRAPHICS)
        graphics_geometry, // ESC [ ? 2 ; status ; width ; height S (XTSMGRAPHICS)
        mode_report,       // ESC [ ? mode ; state $ y (DECRQM's answer: 1 set, 2 reset)
    };
    kind what;
    std::vector<int32_t> parameters; // the numbers, in order
    std::string text;                // a string's body (at most longest_text bytes of it)
};

class key_decoder {
public:
    // How long a lone Escape waits for the rest of a sequence before it counts as the key.
    static constexpr int64_t escape_timeout_ms = 50;
    // How long a sequence or string that has begun waits for its next byte before it is
    // dropped as cut off: key sequences come whole, replies may trickle.
    static constexpr int64_t sequence_timeout_ms = 500;
    // How long a string may last, however its bytes come: keys typed after a string that
    // never ends are not kept in it for ever.
    static constexpr int64_t longest_string_ms = 1000;
    // While replies are due, how long an Escape, a sequence or a string waits for its next
    // byte: a terminal's reply may come slowly, or with a pause, and is still no key.
    static constexpr int64_t reply_wait_ms = 2000;
    // The most of a string's body a reply keeps.
    static constexpr size_t longest_text = 256;

    // Decodes one byte that came at `now_ms`, appending the keys it completes to `keys`;
    // the replies it completes wait for take_replies.
    void feed(uint8_t byte, int64_t now_ms, std::vector<pc_key>& keys);
    // Time has passed without a byte: a lone Escape whose wait is over becomes its key, and a
    // sequence left unfinished is dropped.
    void tick(int64_t now_ms, std::vector<pc_key>& keys);
    // The input has ended: what is pending is decoded as it stands.
    void finish(std::vector<pc_key>& keys);
    // When tick has something to do, or -1 when nothing is pending.
    int64_t deadline() const;
    // The replies completed since the last call, in order.
    std::vector<terminal_reply> take_replies();
    // Whether a sequence or string has begun and not ended.
    bool inside_sequence() const { return state_ != state::ground && state_ != state::utf8; }
    // Whether the terminal has been asked something it has not yet answered: what begins
    // like a reply then waits for the rest as a reply may take (reply_wait_ms).
    void replies_due(bool due) { replies_due_ = due; }

private:
    enum class state : uint8_t { ground, escape, csi, ss3, string_opening, string, utf8 };

    void ground_byte(uint8_t byte, std::vector<pc_key>& keys);
    void escape_byte(uint8_t byte, std::vector<pc_key>& keys);
    void sequence_byte(uint8_t byte, std::vector<pc_key>& keys);
    void string_byte(uint8_t byte, std::vector<pc_key>& keys);
    void utf8_byte(uint8_t byte, std::vector<pc_key>& keys);
    // A C1 control (8-bit, or as a UTF-8 character): the openings of sequences and strings
    // begin them; true when `code` was one of those.
    bool c1_opening(uint32_t code);
    void begin_string(uint8_t kind);
    void end_sequence(uint8_t final, std::vector<pc_key>& keys);
    void end_string();
    bool reply_of_sequence(uint8_t final);
    void emit(pc_key key, std::vector<pc_key>& keys);
    void reset();

    state state_ = state::ground;
    bool alt_ = false;      // Escape came before: the next key is held with Alt
    bool after_cr_ = false; // a line feed right after a carriage return is the same Enter
    int64_t last_ms_ = 0;   // when the last byte of what is pending came
    // A control sequence in progress: its parameters, private marker and intermediate bytes.
    static constexpr int max_parameters = 16;
    int32_t parameters_[max_parameters] = {};
    int parameter_count_ = 0;
    uint8_t marker_ = 0;       // ? > < = right after ESC [, or 0
    uint8_t intermediate_ = 0; // the byte of 20h to 2Fh that came, or 0
    bool bracket_ = false;     // the Linux console's ESC [ [ form of F1 to F5
    bool ignored_ = false;     // no key or reply has this form (or it runs too long)
    int sequence_length_ = 0;
    // A string in progress (ESC P, ESC _, ESC ], ESC ^ or ESC X, or their C1 forms, up to
    // ESC \, BEL or ST).
    uint8_t string_kind_ = 0;
    bool string_escape_ = false; // the string's last byte was ESC
    std::string text_;
    int64_t string_start_ms_ = 0;
    // The string's bytes from the first pause in it: keys typed, should it never end.
    std::string after_pause_;
    bool paused_ = false;
    bool replies_due_ = false;
    utf8_reader utf8_; // a character in progress
    std::vector<terminal_reply> replies_;
};

// The keys of a script of terminal bytes that all come at once and then end (numshot's input,
// the web page's scripted keys): no Escape waits for a timeout, so Escape followed by a byte
// is Alt with that key. The Escape key by itself, whatever follows, is ESC [ 2 7 u (the form
// of the kitty keyboard protocol).
std::vector<pc_key> keys_of_bytes(std::string_view bytes);
