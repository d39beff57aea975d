// The terminal's input read by one parser from two tables: the key forms (xterm, VT, rxvt,
// Linux console and kitty keyboard protocol sequences) and the reply forms.
#include "platform/keys/key_decoder.h"

#include <iterator>

#include "core/cp437.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"

namespace {

constexpr uint8_t escape = character_escape;
constexpr int longest_sequence = 128;
// No key sequence has more parameters than this (CSI 1 ; modifiers X has two).
constexpr int key_parameters = 4;
// Parameters saturate here, far beyond any key's or any sane size.
constexpr int32_t largest_parameter = 1000000;

// The xterm modifier parameter (1 + Shift 1, Alt 2, Ctrl 4, Meta 8) as shift flags.
uint8_t shift_flags_of(int32_t parameter) {
    int32_t bits = parameter > 1 ? parameter - 1 : 0;
    uint8_t flags = 0;
    if (bits & 1)
        flags |= shift_left;
    if (bits & (2 | 8))
        flags |= shift_alt;
    if (bits & 4)
        flags |= shift_ctrl;
    return flags;
}

using special = special_key;

// How a key sequence opens.
enum class opening : uint8_t {
    csi,        // ESC [
    ss3,        // ESC O
    csi_or_ss3, // either
    linux_f,    // ESC [ [, the Linux console's F1 to F5
};

// What a form gives.
enum class gives : uint8_t {
    special_key, // value: a special_key, with the sequence's modifiers
    key_word,    // value: a key word (the keypad in application mode)
    shift_tab,
};

struct key_form {
    opening open;
    uint8_t final;
    int16_t number; // the first parameter for forms ending in ~, else 0
    gives what;
    uint16_t value;
    const char* sent_by;

    // A row names what it gives: a special key, a key word, or Shift+Tab.
    constexpr key_form(opening open, uint8_t final, int16_t number, special key, const char* by)
        : open(open), final(final), number(number), what(gives::special_key), value(uint16_t(key)),
          sent_by(by) {}
    constexpr key_form(opening open, uint8_t final, int16_t number, uint16_t word, const char* by)
        : open(open), final(final), number(number), what(gives::key_word), value(word),
          sent_by(by) {}
    constexpr key_form(opening open, uint8_t final, int16_t number, gives what, const char* by)
        : open(open), final(final), number(number), what(what), value(0), sent_by(by) {}
};

// Every key sequence read, one row a form. Modifiers come as xterm's second parameter
// (CSI 1 ; m A, CSI n ; m ~) or an Escape before the sequence (rxvt, Alt as a prefix).
// The keypad's rows are the PC's keys with Num Lock on: the key's own scan code with its
// character, so a digit still types a digit while the scan code makes 8 and 2 act as Up and
// Down.
constexpr key_form key_forms[] = {
    {opening::csi_or_ss3, 'A', 0, special::up, "all (normal, application)"},
    {opening::csi_or_ss3, 'B', 0, special::down, "all"},
    {opening::csi_or_ss3, 'C', 0, special::right, "all"},
    {opening::csi_or_ss3, 'D', 0, special::left, "all"},
    {opening::csi_or_ss3, 'H', 0, special::home, "xterm, kitty, foot"},
    {opening::csi_or_ss3, 'F', 0, special::end, "xterm, kitty, foot"},
    {opening::csi_or_ss3, 'E', 0, key_word_keypad_center, "xterm: the keypad's 5 without Num Lock"},
    {opening::csi_or_ss3, 'P', 0, special::f1, "VT100 (SS3), xterm CSI 1;m"},
    {opening::csi_or_ss3, 'Q', 0, special::f2, "VT100, xterm"},
    {opening::csi_or_ss3, 'R', 0, special::f3, "VT100, xterm"},
    {opening::csi_or_ss3, 'S', 0, special::f4, "VT100, xterm"},
    {opening::csi, 'Z', 0, gives::shift_tab, "all: Shift+Tab"},
    {opening::csi, '~', 1, special::home, "VT220, screen, tmux"},
    {opening::csi, '~', 7, special::home, "rxvt-unicode"},
    {opening::csi, '~', 2, special::insert, "VT220 and after"},
    {opening::csi, '~', 3, special::del, "VT220 and after"},
    {opening::csi, '~', 4, special::end, "VT220, screen, tmux"},
    {opening::csi, '~', 8, special::end, "rxvt-unicode"},
    {opening::csi, '~', 5, special::page_up, "VT220 and after"},
    {opening::csi, '~', 6, special::page_down, "VT220 and after"},
    {opening::csi, '~', 11, special::f1, "rxvt-unicode, old xterm"},
    {opening::csi, '~', 12, special::f2, "rxvt-unicode, old xterm"},
    {opening::csi, '~', 13, special::f3, "rxvt-unicode, old xterm"},
    {opening::csi, '~', 14, special::f4, "rxvt-unicode, old xterm"},
    {opening::csi, '~', 15, special::f5, "VT220 and after"},
    {opening::csi, '~', 17, special::f6, "VT220 and after"},
    {opening::csi, '~', 18, special::f7, "VT220 and after"},
    {opening::csi, '~', 19, special::f8, "VT220 and after"},
    {opening::csi, '~', 20, special::f9, "VT220 and after"},
    {opening::csi, '~', 21, special::f10, "VT220 and after"},
    {opening::csi, '~', 23, special::f11, "VT220 and after"},
    {opening::csi, '~', 24, special::f12, "VT220 and after"},
    {opening::linux_f, 'A', 0, special::f1, "Linux console"},
    {opening::linux_f, 'B', 0, special::f2, "Linux console"},
    {opening::linux_f, 'C', 0, special::f3, "Linux console"},
    {opening::linux_f, 'D', 0, special::f4, "Linux console"},
    {opening::linux_f, 'E', 0, special::f5, "Linux console"},
    {opening::ss3, 'M', 0, key_word_enter, "keypad Enter (application keypad)"},
    {opening::ss3, 'j', 0, key_word(scan_keypad_times, '*'), "keypad *"},
    {opening::ss3, 'k', 0, key_word(scan_keypad_plus, '+'), "keypad +"},
    {opening::ss3, 'l', 0, key_word(scan_comma, ','), "a VT keypad's comma"},
    {opening::ss3, 'm', 0, key_word(scan_keypad_minus, '-'), "keypad -"},
    {opening::ss3, 'n', 0, key_word(scan_delete, '.'), "keypad ."},
    {opening::ss3, 'o', 0, key_word(scan_slash, '/'), "keypad /"},
    {opening::ss3, 'X', 0, key_word(scan_equals, '='), "a VT keypad's ="},
    {opening::ss3, 'p', 0, key_word(scan_insert, '0'), "keypad 0"},
    {opening::ss3, 'q', 0, key_word(scan_end, '1'), "keypad 1"},
    {opening::ss3, 'r', 0, key_word(scan_down, '2'), "keypad 2"},
    {opening::ss3, 's', 0, key_word(scan_page_down, '3'), "keypad 3"},
    {opening::ss3, 't', 0, key_word(scan_left, '4'), "keypad 4"},
    {opening::ss3, 'u', 0, key_word(scan_keypad_5, '5'), "keypad 5"},
    {opening::ss3, 'v', 0, key_word(scan_right, '6'), "keypad 6"},
    {opening::ss3, 'w', 0, key_word(scan_home, '7'), "keypad 7"},
    {opening::ss3, 'x', 0, key_word(scan_up, '8'), "keypad 8"},
    {opening::ss3, 'y', 0, key_word(scan_page_up, '9'), "keypad 9"},
};

bool opens(opening form, bool ss3, bool bracket) {
    switch (form) {
    case opening::csi:
        return !ss3 && !bracket;
    case opening::ss3:
        return ss3;
    case opening::csi_or_ss3:
        return !bracket;
    case opening::linux_f:
        return bracket;
    }
    return false;
}

using reply_kind = terminal_reply::kind;

// Every reply read from a control sequence, one row a form; a form with a private marker or
// an intermediate byte that is in no row is dropped too, as no key has one.
struct reply_form {
    uint8_t marker;       // ? > < = or 0
    uint8_t intermediate; // $ or another byte of 20h to 2Fh, or 0
    uint8_t final;
    int32_t first; // the first parameter, or -1 for any
    int count;     // how many parameters, or 0 for any
    reply_kind what;
    const char* sent_by;
};

constexpr reply_form reply_forms[] = {
    {'?', 0, 'c', -1, 0, reply_kind::device_attributes, "every terminal (DA1)"},
    {0, 0, 't', 6, 3, reply_kind::cell_pixels,
     "mlterm, kitty, foot, konsole, VTE; xterm with window ops"},
    {0, 0, 't', 4, 3, reply_kind::window_pixels,
     "mlterm, kitty, foot, konsole, VTE, urxvt, alacritty"},
    {'?', 0, 'S', 1, 3, reply_kind::color_registers, "xterm, foot, mlterm (XTSMGRAPHICS)"},
    {'?', 0, 'S', 2, 4, reply_kind::graphics_geometry, "xterm, foot (XTSMGRAPHICS)"},
    {'?', '$', 'y', -1, 2, reply_kind::mode_report, "xterm, kitty, foot, mlterm, VTE (DECRQM)"},
};

// The string replies: the opening byte, what the body starts with, and what it is.
struct string_form {
    uint8_t opening; // P (DCS), _ (APC), ] (OSC), ^ (PM), X (SOS)
    const char* start;
    reply_kind what;
    const char* sent_by;
};

constexpr string_form string_forms[] = {
    {'P', ">|", reply_kind::version, "xterm, kitty, foot, konsole, tmux (XTVERSION)"},
    {'_', "G", reply_kind::graphics, "kitty, konsole (kitty graphics protocol)"},
};

bool opens_string(uint8_t byte) {
    return byte == 'P' || byte == '_' || byte == ']' || byte == '^' || byte == 'X';
}

// C1 controls, as 8-bit bytes or UTF-8 characters (what ESC and a letter are in 7 bits).
constexpr uint32_t c1_dcs = 0x90, c1_sos = 0x98, c1_csi = 0x9B, c1_st = 0x9C, c1_osc = 0x9D,
                   c1_pm = 0x9E, c1_apc = 0x9F, c1_ss3 = 0x8F;
// UTF-8's lead byte of U+0080 to U+00BF.
constexpr uint8_t utf8_c1_lead = 0xC2;

} // namespace

void key_decoder::reset() {
    state_ = state::ground;
    alt_ = false;
    parameter_count_ = 0;
    for (int32_t& p : parameters_)
        p = 0;
    marker_ = 0;
    intermediate_ = 0;
    bracket_ = false;
    ignored_ = false;
    sequence_length_ = 0;
    string_kind_ = 0;
    string_escape_ = false;
    text_.clear();
    after_pause_.clear();
    paused_ = false;
}

void key_decoder::begin_string(uint8_t kind) {
    state_ = state::string;
    string_kind_ = kind;
    string_start_ms_ = last_ms_;
}

bool key_decoder::c1_opening(uint32_t code) {
    switch (code) {
    case c1_csi:
        state_ = state::csi;
        return true;
    case c1_ss3:
        state_ = state::ss3;
        return true;
    case c1_dcs:
        begin_string('P');
        return true;
    case c1_osc:
        begin_string(']');
        return true;
    case c1_apc:
        begin_string('_');
        return true;
    case c1_pm:
        begin_string('^');
        return true;
    case c1_sos:
        begin_string('X');
        return true;
    default:
        return false;
    }
}

void key_decoder::emit(pc_key key, std::vector<pc_key>& keys) {
    if (alt_) {
        key = with_alt(key);
        alt_ = false;
    }
    keys.push_back(key);
}

void key_decoder::feed(uint8_t byte, int64_t now_ms, std::vector<pc_key>& keys) {
    tick(now_ms, keys);
    bool line_feed_of_cr = after_cr_ && byte == '\n' && state_ == state::ground;
    after_cr_ = false;
    if (line_feed_of_cr)
        return;
    // Keys typed into a string that has begun come after a pause; a reply comes at once.
    if (state_ == state::string && !paused_ && now_ms - last_ms_ > escape_timeout_ms)
        paused_ = true;
    if (paused_ && after_pause_.size() < longest_text)
        after_pause_.push_back(char(byte));
    // Every wait counts from the last byte that came.
    last_ms_ = now_ms;
    switch (state_) {
    case state::ground:
        ground_byte(byte, keys);
        break;
    case state::escape:
        escape_byte(byte, keys);
        break;
    case state::csi:
    case state::ss3:
        sequence_byte(byte, keys);
        break;
    case state::string_opening:
        begin_string(string_kind_);
        string_byte(byte, keys);
        break;
    case state::string:
        string_byte(byte, keys);
        break;
    case state::utf8:
        utf8_byte(byte, keys);
        break;
    }
}

void key_decoder::ground_byte(uint8_t byte, std::vector<pc_key>& keys) {
    switch (byte) {
    case escape:
        state_ = state::escape;
        return;
    case '\r':
        after_cr_ = !alt_;
        emit(us_key('\r'), keys);
        return;
    case '\n':
        emit(us_key('\n'), keys);
        return;
    case character_backspace:
    case character_delete: // what most terminals send for Backspace
        emit(us_key(character_backspace), keys);
        return;
    case '\t':
        emit(us_key('\t'), keys);
        return;
    case 0x00:
        emit(pc_key{key_word_ctrl_space, shift_ctrl}, keys);
        return;
    default:
        break;
    }
    if (byte < 0x1B) { // Ctrl with a letter
        emit(us_key(byte), keys);
    } else if (byte < 0x20) {
        emit(pc_key{key_word_ctrl_symbols[byte - 0x1C], shift_ctrl}, keys);
    } else if (byte < 0x7F) {
        emit(us_key(byte), keys);
    } else if (c1_opening(byte)) {
        // An 8-bit reply (CSI, DCS, APC ...) from a terminal that sends C1 controls.
    } else if (utf8_.begin(byte)) {
        state_ = state::utf8;
    } else {
        reset(); // a byte no character starts with
    }
}

void key_decoder::escape_byte(uint8_t byte, std::vector<pc_key>& keys) {
    if (byte == '[') {
        state_ = state::csi;
    } else if (byte == 'O') {
        state_ = state::ss3;
    } else if (opens_string(byte)) {
        // A string if more comes at once; Alt with the key if nothing does.
        state_ = state::string_opening;
        string_kind_ = byte;
    } else if (byte == escape) {
        alt_ = true; // Escape before Escape or before a sequence: Alt is held
    } else {
        alt_ = true;
        state_ = state::ground;
        ground_byte(byte, keys);
    }
}

void key_decoder::sequence_byte(uint8_t byte, std::vector<pc_key>& keys) {
    if (++sequence_length_ > longest_sequence)
        ignored_ = true;
    if (byte == escape || byte < 0x20 || byte >= 0x7F) {
        // Not part of any sequence: the sequence is dropped and the byte stands alone.
        reset();
        ground_byte(byte, keys);
        return;
    }
    if (state_ == state::csi && sequence_length_ == 1 && byte == '[') {
        bracket_ = true;
        return;
    }
    if (byte >= '0' && byte <= '9') {
        if (parameter_count_ == 0)
            parameter_count_ = 1;
        if (parameter_count_ <= max_parameters) {
            int32_t& p = parameters_[parameter_count_ - 1];
            p = p < largest_parameter / 10 ? p * 10 + (byte - '0') : largest_parameter;
        }
        return;
    }
    if (byte == ';') {
        parameter_count_ = parameter_count_ == 0 ? 2 : parameter_count_ + 1;
        return;
    }
    if (byte >= 0x3C && byte <= 0x3F && sequence_length_ == 1 && state_ == state::csi) {
        marker_ = byte;
        return;
    }
    if (byte >= 0x20 && byte <= 0x2F) {
        intermediate_ = byte;
        return;
    }
    if (byte < 0x40) { // a sub-parameter or a marker out of place: no key or reply has one
        ignored_ = true;
        return;
    }
    end_sequence(byte, keys);
}

bool key_decoder::reply_of_sequence(uint8_t final) {
    if (state_ != state::csi || bracket_)
        return false;
    int count = parameter_count_ < max_parameters ? parameter_count_ : max_parameters;
    for (const reply_form& form : reply_forms) {
        if (form.marker != marker_ || form.intermediate != intermediate_ || form.final != final ||
            (form.first >= 0 && (count < 1 || parameters_[0] != form.first)) ||
            (form.count > 0 && parameter_count_ != form.count))
            continue;
        replies_.push_back(
            terminal_reply{form.what, std::vector<int32_t>(parameters_, parameters_ + count), {}});
        return true;
    }
    return false;
}

void key_decoder::end_sequence(uint8_t final, std::vector<pc_key>& keys) {
    bool replied = !ignored_ && reply_of_sequence(final);
    bool ss3 = state_ == state::ss3;
    bool dropped = replied || ignored_ || marker_ != 0 || intermediate_ != 0 ||
                   parameter_count_ > key_parameters;
    bool bracket = bracket_;
    int32_t first = parameters_[0];
    int32_t second = parameters_[1];
    uint8_t flags = parameter_count_ >= 2 ? shift_flags_of(second) : 0;
    if (alt_)
        flags |= shift_alt; // Escape before the sequence: Alt is held
    reset();
    if (dropped)
        return;

    if (final == 'u' && !ss3 && !bracket) {
        // The kitty keyboard protocol's form, CSI code ; modifiers u: a key by its character.
        pc_key key{0, 0};
        if (first == escape || first == '\r' || first == '\t' || first == character_delete)
            key = us_key(first == character_delete ? uint8_t(character_backspace) : uint8_t(first));
        else if (first >= 0x20 && first < 0x7F)
            key = us_key(uint8_t(first));
        else if (first >= 0x80 && first < 0x110000)
            key = pc_key{cp437_of_unicode(uint32_t(first)), 0};
        else
            return;
        if (flags & shift_alt)
            key = with_alt(key);
        key.shift |= flags;
        keys.push_back(key);
        return;
    }
    for (const key_form& form : key_forms) {
        // Only forms ending in ~ have a number; a letter after one is a report (CSI row ; col R
        // is where the cursor is), not a key.
        if (form.final != final || !opens(form.open, ss3, bracket) ||
            (final == '~' ? form.number != first : first > 1))
            continue;
        switch (form.what) {
        case gives::special_key:
            keys.push_back(special_key_of(special(form.value), flags));
            return;
        case gives::key_word: {
            uint16_t word = form.value;
            if (flags & shift_alt)
                word &= 0xFF00; // Alt with a key gives its scan code alone
            keys.push_back(pc_key{word, flags});
            return;
        }
        case gives::shift_tab:
            keys.push_back(pc_key{key_word_shift_tab, uint8_t(flags | shift_left)});
            return;
        }
    }
}

void key_decoder::string_byte(uint8_t byte, std::vector<pc_key>& keys) {
    if (string_escape_) {
        string_escape_ = false;
        if (byte == '\\') {
            end_string();
            return;
        }
        // An Escape that does not end the string begins something new: the string is dropped.
        reset();
        state_ = state::escape;
        escape_byte(byte, keys);
        return;
    }
    if (byte == escape) {
        string_escape_ = true;
    } else if (byte == 0x07) {
        end_string(); // BEL, xterm's other end of a string
    } else if (byte == 0x18 || byte == 0x1A) {
        reset(); // CAN and SUB cancel it
    } else if (byte == c1_st && (text_.empty() || uint8_t(text_.back()) < 0x80)) {
        end_string(); // ST as an 8-bit byte
    } else if (byte == c1_st && uint8_t(text_.back()) == utf8_c1_lead) {
        text_.pop_back(); // ST as a UTF-8 character
        end_string();
    } else if (text_.size() < longest_text) {
        text_.push_back(char(byte));
    }
}

void key_decoder::end_string() {
    for (const string_form& form : string_forms) {
        std::string_view start = form.start;
        if (form.opening == string_kind_ &&
            std::string_view(text_).substr(0, start.size()) == start) {
            replies_.push_back(terminal_reply{form.what, {}, text_.substr(start.size())});
            break;
        }
    }
    reset(); // strings of no form are dropped: they are never keys
}

void key_decoder::utf8_byte(uint8_t byte, std::vector<pc_key>& keys) {
    utf8_reader::step step = utf8_.next(byte);
    if (step == utf8_reader::step::invalid) {
        reset();
        ground_byte(byte, keys);
        return;
    }
    if (step == utf8_reader::step::more)
        return;
    // A C1 control that opens a sequence or a string is a reply's start, never a key.
    uint32_t code = utf8_.code_point();
    bool alt = alt_;
    reset();
    if (c1_opening(code))
        return;
    // A character the PC has no byte for is still a key: one without a character.
    uint8_t c = cp437_of_unicode(code);
    alt_ = alt;
    emit(pc_key{c, 0}, keys);
}

void key_decoder::tick(int64_t now_ms, std::vector<pc_key>& keys) {
    if (state_ == state::ground || now_ms < deadline())
        return;
    finish(keys);
}

void key_decoder::finish(std::vector<pc_key>& keys) {
    if (state_ == state::escape) {
        state_ = state::ground;
        emit(us_key(escape), keys);
    } else if (state_ == state::string_opening) {
        // Nothing followed: Alt with the key (Alt+Shift+P, Alt+_ ...).
        uint8_t key = string_kind_;
        state_ = state::ground;
        alt_ = true;
        emit(us_key(key), keys);
    }
    std::string typed = state_ == state::string ? after_pause_ : std::string();
    reset();
    after_cr_ = false;
    // A string that never ended: what came after the pause in it was typed.
    for (char byte : typed)
        feed(uint8_t(byte), last_ms_, keys);
    if (!typed.empty() && state_ != state::ground)
        finish(keys); // they came long ago: nothing of them waits
}

int64_t key_decoder::deadline() const {
    if (state_ != state::ground && state_ != state::utf8 && replies_due_)
        return last_ms_ + reply_wait_ms;
    switch (state_) {
    case state::ground:
        return -1;
    case state::escape:
    case state::string_opening:
        return last_ms_ + escape_timeout_ms;
    case state::string: {
        int64_t idle = last_ms_ + sequence_timeout_ms, whole = string_start_ms_ + longest_string_ms;
        return idle < whole ? idle : whole;
    }
    default:
        return last_ms_ + sequence_timeout_ms;
    }
}

std::vector<terminal_reply> key_decoder::take_replies() {
    std::vector<terminal_reply> out;
    out.swap(replies_);
    return out;
}

std::vector<pc_key> keys_of_bytes(std::string_view bytes) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    for (char byte : bytes)
        decoder.feed(uint8_t(byte), 0, keys);
    decoder.finish(keys);
    return keys;
}
