// Scan codes of a US keyboard layout.
#include "platform/keys/us_layout.h"

#include "platform/keyboard.h"

namespace {

// For each printable ASCII character from 0x20, its scan code and whether Shift types it.
struct key_of_char {
    uint8_t scan;
    bool shifted;
};

constexpr key_of_char printable[95] = {
    {0x39, false}, {0x02, true},  {0x28, true},  {0x04, true},  {0x05, true},  {0x06, true},
    {0x08, true},  {0x28, false}, {0x0A, true},  {0x0B, true},  {0x09, true},  {0x0D, true},
    {0x33, false}, {0x0C, false}, {0x34, false}, {0x35, false}, {0x0B, false}, {0x02, false},
    {0x03, false}, {0x04, false}, {0x05, false}, {0x06, false}, {0x07, false}, {0x08, false},
    {0x09, false}, {0x0A, false}, {0x27, true},  {0x27, false}, {0x33, true},  {0x0D, false},
    {0x34, true},  {0x35, true},  {0x03, true}, // @
    {0x1E, true},  {0x30, true},  {0x2E, true},  {0x20, true},  {0x12, true},  {0x21, true},
    {0x22, true},  {0x23, true},  {0x17, true},  {0x24, true},  {0x25, true},  {0x26, true},
    {0x32, true},  {0x31, true},  {0x18, true},  {0x19, true},  {0x10, true},  {0x13, true},
    {0x1F, true},  {0x14, true},  {0x16, true},  {0x2F, true},  {0x11, true},  {0x2D, true},
    {0x15, true},  {0x2C, true}, // Z
    {0x1A, false}, {0x2B, false}, {0x1B, false}, {0x07, true},  {0x0C, true},  {0x29, false},
    {0x1E, false}, {0x30, false}, {0x2E, false}, {0x20, false}, {0x12, false}, {0x21, false},
    {0x22, false}, {0x23, false}, {0x17, false}, {0x24, false}, {0x25, false}, {0x26, false},
    {0x32, false}, {0x31, false}, {0x18, false}, {0x19, false}, {0x10, false}, {0x13, false},
    {0x1F, false}, {0x14, false}, {0x16, false}, {0x2F, false}, {0x11, false}, {0x2D, false},
    {0x15, false}, {0x2C, false}, // z
    {0x1A, true},  {0x2B, true},  {0x1B, true},  {0x29, true},
};

// Scan codes of the special keys, alone and with Shift, Ctrl or Alt held.
struct special_scan_codes {
    uint8_t plain, shift, ctrl, alt;
};

// The plain scan codes are those of platform/keyboard.h; the others are the BIOS's codes of
// the same keys held with Shift, Ctrl or Alt.
constexpr special_scan_codes special_keys[] = {
    {scan_home, scan_home, 0x77, 0x97},
    {scan_up, scan_up, 0x8D, 0x98},
    {scan_page_up, scan_page_up, 0x84, 0x99},
    {scan_left, scan_left, 0x73, 0x9B},
    {scan_right, scan_right, 0x74, 0x9D},
    {scan_end, scan_end, 0x75, 0x9F},
    {scan_down, scan_down, 0x91, 0xA0},
    {scan_page_down, scan_page_down, 0x76, 0xA1},
    {scan_insert, scan_insert, 0x92, 0xA2},
    {scan_delete, scan_delete, 0x93, 0xA3},
    {scan_f1, 0x54, 0x5E, 0x68},
    {scan_f1 + 1, 0x55, 0x5F, 0x69},
    {scan_f1 + 2, 0x56, 0x60, 0x6A},
    {scan_f1 + 3, 0x57, 0x61, 0x6B},
    {scan_f1 + 4, 0x58, 0x62, 0x6C},
    {scan_f1 + 5, 0x59, 0x63, 0x6D},
    {scan_f1 + 6, 0x5A, 0x64, 0x6E},
    {scan_f1 + 7, 0x5B, 0x65, 0x6F},
    {scan_f1 + 8, 0x5C, 0x66, 0x70},
    {scan_f1 + 9, 0x5D, 0x67, 0x71},
    {scan_f11, 0x87, 0x89, 0x8B},
    {scan_f12, 0x88, 0x8A, 0x8C},
};

} // namespace

pc_key special_key_of(special_key which, uint8_t flags) {
    const special_scan_codes& k = special_keys[uint8_t(which)];
    uint8_t scan = (flags & shift_alt)                    ? k.alt
                   : (flags & shift_ctrl)                 ? k.ctrl
                   : (flags & (shift_left | shift_right)) ? k.shift
                                                          : k.plain;
    return pc_key{uint16_t(scan << 8), flags};
}

pc_key with_alt(pc_key key) {
    key.shift |= shift_alt;
    uint8_t c = uint8_t(key.word & 0xFF), scan = uint8_t(key.word >> 8);
    // Only the top row's digits have Alt scan codes of their own; the keypad's keep theirs.
    bool top_row_digit = scan >= scan_1 && scan <= scan_0 && c >= '0' && c <= '9';
    if (top_row_digit && c == '0')
        key.word = key_word(scan_alt_0, 0);
    else if (top_row_digit)
        key.word = key_word(uint8_t(scan_alt_1 + c - '1'), 0);
    else if (scan != 0)
        key.word &= 0xFF00;
    return key;
}

pc_key us_key(uint8_t c) {
    switch (c) {
    case '\r':
    case '\n':
        return pc_key{key_word_enter, 0};
    case character_backspace:
        return pc_key{key_word_backspace, 0};
    case character_tab:
        return pc_key{key_word_tab, 0};
    case character_escape:
        return pc_key{key_word_escape, 0};
    default:
        break;
    }
    if (c >= 1 && c <= 26) // Ctrl with a letter
        return pc_key{uint16_t(printable['a' + c - 1 - 0x20].scan << 8 | c), shift_ctrl};
    if (c >= 0x20 && c < 0x7F) {
        key_of_char k = printable[c - 0x20];
        return pc_key{uint16_t(k.scan << 8 | c), uint8_t(k.shifted ? shift_left : 0)};
    }
    return pc_key{c, 0};
}
