// The terminal's key sequences (xterm, VT and Linux console forms) as BIOS key words.
#include "platform/keys/key_decoder.h"

#include "core/cp437.h"
#include "platform/emulated/keys.h"
#include "platform/keyboard.h"

namespace {

constexpr uint8_t escape = character_escape;
constexpr int longest_sequence = 32;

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
using enum special_key;

// The key of a "CSI n ~" sequence, or false when n names none.
bool tilde_key(int32_t n, special& which) {
    switch (n) {
    case 1:
    case 7:
        which = home;
        return true;
    case 2:
        which = insert;
        return true;
    case 3:
        which = del;
        return true;
    case 4:
    case 8:
        which = end;
        return true;
    case 5:
        which = page_up;
        return true;
    case 6:
        which = page_down;
        return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        which = special(uint8_t(f1) + n - 11);
        return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        which = special(uint8_t(f6) + n - 17);
        return true;
    case 23:
    case 24:
        which = special(uint8_t(f11) + n - 23);
        return true;
    default:
        return false;
    }
}

// The key of a sequence ending in a letter (CSI or SS3), or false when it names none.
bool letter_key(uint8_t final, special& which) {
    switch (final) {
    case 'A':
        which = up;
        return true;
    case 'B':
        which = down;
        return true;
    case 'C':
        which = right;
        return true;
    case 'D':
        which = left;
        return true;
    case 'H':
        which = home;
        return true;
    case 'F':
        which = end;
        return true;
    case 'P':
        which = f1;
        return true;
    case 'Q':
        which = f2;
        return true;
    case 'R':
        which = f3;
        return true;
    case 'S':
        which = f4;
        return true;
    default:
        return false;
    }
}

// The keys of the numeric keypad in application mode (SS3 and a letter), as the PC gives them
// with Num Lock on: the key's own scan code with its character, so a digit still types a digit
// while the scan code makes the keypad's 8 and 2 act as Up and Down.
uint16_t keypad_key(uint8_t final) {
    switch (final) {
    case 'M':
        return key_word_enter;
    case 'j':
        return key_word(scan_keypad_times, '*');
    case 'k':
        return key_word(scan_keypad_plus, '+');
    case 'l':
        return key_word(scan_comma, ','); // a VT keypad's comma: the PC's keypad has none
    case 'm':
        return key_word(scan_keypad_minus, '-');
    case 'n':
        return key_word(scan_delete, '.');
    case 'o':
        return key_word(scan_slash, '/');
    case 'X':
        return key_word(scan_equals, '='); // nor an equals sign
    default:
        break;
    }
    // 0 to 9 are p to y.
    constexpr uint8_t digit_scans[10] = {scan_insert, scan_end,      scan_down,  scan_page_down,
                                         scan_left,   scan_keypad_5, scan_right, scan_home,
                                         scan_up,     scan_page_up};
    if (final >= 'p' && final <= 'y')
        return key_word(digit_scans[final - 'p'], uint8_t('0' + final - 'p'));
    return 0;
}

} // namespace

void key_decoder::reset() {
    state_ = state::ground;
    alt_ = false;
    parameter_count_ = 0;
    for (int32_t& p : parameters_)
        p = 0;
    bracket_ = false;
    ignored_ = false;
    sequence_length_ = 0;
    utf8_left_ = 0;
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
    if (state_ != state::ground)
        started_ms_ = now_ms;
    switch (state_) {
    case state::ground:
        ground_byte(byte, keys);
        if (state_ != state::ground)
            started_ms_ = now_ms;
        break;
    case state::escape:
        escape_byte(byte, keys);
        break;
    case state::csi:
    case state::ss3:
        sequence_byte(byte, keys);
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
    case 0x7F: // DEL, what most terminals send for Backspace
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
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        state_ = state::utf8;
        utf8_lead_ = byte;
        utf8_seen_ = 0;
        utf8_left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        code_point_ = byte & (byte < 0xE0 ? 0x1F : byte < 0xF0 ? 0x0F : 0x07);
    } else {
        reset(); // a byte no character starts with
    }
}

void key_decoder::escape_byte(uint8_t byte, std::vector<pc_key>& keys) {
    switch (byte) {
    case '[':
        state_ = state::csi;
        return;
    case 'O':
        state_ = state::ss3;
        return;
    case escape:
        alt_ = true; // Escape before Escape or before a sequence: Alt is held
        return;
    default:
        alt_ = true;
        state_ = state::ground;
        ground_byte(byte, keys);
        return;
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
            p = p < 10000 ? p * 10 + (byte - '0') : p;
        }
        return;
    }
    if (byte == ';') {
        parameter_count_ = parameter_count_ == 0 ? 2 : parameter_count_ + 1;
        return;
    }
    if (byte < 0x40) { // private markers and intermediate bytes: no key uses them
        ignored_ = true;
        return;
    }
    end_sequence(byte, keys);
}

void key_decoder::end_sequence(uint8_t final, std::vector<pc_key>& keys) {
    bool ss3 = state_ == state::ss3;
    bool dropped = ignored_ || parameter_count_ > max_parameters;
    bool bracket = bracket_;
    int32_t first = parameters_[0];
    uint8_t flags = parameter_count_ >= 2 ? shift_flags_of(parameters_[1]) : 0;
    if (alt_)
        flags |= shift_alt; // Escape before the sequence: Alt is held
    reset();
    if (dropped)
        return;

    special which;
    if (bracket) {
        if (final >= 'A' && final <= 'E') {
            emit(special_key_of(special(uint8_t(f1) + final - 'A'), flags), keys);
            return;
        }
    } else if (final == '~' && !ss3) {
        if (tilde_key(first, which)) {
            emit(special_key_of(which, flags), keys);
            return;
        }
    } else if (final == 'Z' && !ss3) {
        emit(pc_key{key_word_shift_tab, uint8_t(flags | shift_left)}, keys);
        return;
    } else if (ss3 && keypad_key(final) != 0) {
        uint16_t word = keypad_key(final);
        if (flags & shift_alt)
            word &= 0xFF00; // Alt with a key gives its scan code alone
        emit(pc_key{word, flags}, keys);
        return;
    } else if (final == 'E') {
        emit(pc_key{key_word(scan_keypad_5, 0), flags}, keys); // the keypad's 5 without Num Lock
        return;
    } else if (letter_key(final, which)) {
        emit(special_key_of(which, flags), keys);
        return;
    }
}

void key_decoder::utf8_byte(uint8_t byte, std::vector<pc_key>& keys) {
    uint8_t low = 0x80, high = 0xBF;
    if (utf8_seen_ == 0) {
        // The second byte rules out overlong forms, surrogates and values past U+10FFFF.
        if (utf8_lead_ == 0xE0)
            low = 0xA0;
        else if (utf8_lead_ == 0xED)
            high = 0x9F;
        else if (utf8_lead_ == 0xF0)
            low = 0x90;
        else if (utf8_lead_ == 0xF4)
            high = 0x8F;
    }
    if (byte < low || byte > high) {
        reset();
        ground_byte(byte, keys);
        return;
    }
    code_point_ = code_point_ << 6 | (byte & 0x3F);
    ++utf8_seen_;
    if (--utf8_left_ > 0)
        return;
    // A character the PC has no byte for is still a key: one without a character.
    uint8_t c = cp437_of_unicode(code_point_);
    bool alt = alt_;
    reset();
    alt_ = alt;
    emit(pc_key{c, 0}, keys);
}

void key_decoder::tick(int64_t now_ms, std::vector<pc_key>& keys) {
    if (state_ == state::ground || now_ms < deadline())
        return;
    if (state_ == state::escape) {
        state_ = state::ground;
        emit(us_key(escape), keys);
    }
    reset();
}

void key_decoder::finish(std::vector<pc_key>& keys) {
    if (state_ == state::escape) {
        state_ = state::ground;
        emit(us_key(escape), keys);
    }
    reset();
    after_cr_ = false;
}

int64_t key_decoder::deadline() const {
    return state_ == state::ground ? -1 : started_ms_ + escape_timeout_ms;
}

std::vector<pc_key> keys_of_bytes(std::string_view bytes) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    for (char byte : bytes)
        decoder.feed(uint8_t(byte), 0, keys);
    decoder.finish(keys);
    return keys;
}
