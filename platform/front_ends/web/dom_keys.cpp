// Keyboard events of a web page as BIOS key words: characters through the US layout, the
// named keys through the BIOS's own scan codes, the keypad by its keys.
#include "platform/front_ends/web/dom_keys.h"

#include <stdint.h>

#include <iterator>

#include "core/cp437.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"
#include "platform/keys/utf8.h"

namespace {

struct named_special {
    std::string_view key;
    special_key which;
};

// KeyboardEvent.key names of the keys without a character.
constexpr named_special named_specials[] = {
    {"Home", special_key::home},
    {"ArrowUp", special_key::up},
    {"PageUp", special_key::page_up},
    {"ArrowLeft", special_key::left},
    {"ArrowRight", special_key::right},
    {"End", special_key::end},
    {"ArrowDown", special_key::down},
    {"PageDown", special_key::page_down},
    {"Insert", special_key::insert},
    {"Delete", special_key::del},
    {"F1", special_key::f1},
    {"F2", special_key::f2},
    {"F3", special_key::f3},
    {"F4", special_key::f4},
    {"F5", special_key::f5},
    {"F6", special_key::f6},
    {"F7", special_key::f7},
    {"F8", special_key::f8},
    {"F9", special_key::f9},
    {"F10", special_key::f10},
    {"F11", special_key::f11},
    {"F12", special_key::f12},
};

// Keys with a character of their own and the words Ctrl and Alt give them. Tab stays the
// browser's, so the keyboard can always leave the screen for the rest of the page.
struct named_character_key {
    std::string_view key;
    uint16_t word, ctrl, alt;
};

constexpr named_character_key named_characters[] = {
    {"Enter", key_word_enter, key_word_ctrl_enter, key_word(scan_enter, 0)},
    {"Backspace", key_word_backspace, key_word_ctrl_backspace, key_word(scan_backspace, 0)},
    {"Escape", key_word_escape, key_word_escape, key_word(scan_escape, 0)},
};

// The keypad's keys with a character: KeyboardEvent.code and scan code.
struct keypad_key {
    std::string_view code;
    uint8_t scan;
};

// The keypad's digits share their scan codes with the keys they are with Num Lock off.
constexpr keypad_key keypad_keys[] = {
    {"Numpad0", scan_insert},
    {"Numpad1", scan_end},
    {"Numpad2", scan_down},
    {"Numpad3", scan_page_down},
    {"Numpad4", scan_left},
    {"Numpad5", scan_keypad_5},
    {"Numpad6", scan_right},
    {"Numpad7", scan_home},
    {"Numpad8", scan_up},
    {"Numpad9", scan_page_up},
    {"NumpadDecimal", scan_delete},
    {"NumpadMultiply", scan_keypad_times},
    {"NumpadSubtract", scan_keypad_minus},
    {"NumpadAdd", scan_keypad_plus},
    {"NumpadDivide", scan_slash},
};

// Ctrl with a symbol key gives a control character only on these keys (by code).
// In the order of key_word_ctrl_symbols.
constexpr std::string_view ctrl_symbol_codes[] = {"Backslash", "BracketRight", "Digit6", "Minus"};
static_assert(std::size(ctrl_symbol_codes) == std::size(key_word_ctrl_symbols));

uint8_t flags_of(int modifiers) {
    uint8_t flags = 0;
    if (modifiers & dom_shift)
        flags |= shift_left;
    if (modifiers & dom_ctrl)
        flags |= shift_ctrl;
    if (modifiers & dom_alt)
        flags |= shift_alt;
    return flags;
}

bool character_key(std::string_view code, int32_t c, int modifiers, pc_key& out) {
    bool ctrl = (modifiers & dom_ctrl) != 0;
    bool alt = (modifiers & dom_alt) != 0;
    if (ctrl && alt) {
        // AltGr, as browsers report it on European layouts: the character it composed.
        ctrl = alt = false;
        modifiers &= ~(dom_ctrl | dom_alt);
    }
    if (c >= 0x80) {
        uint8_t byte = cp437_of_unicode(uint32_t(c));
        if (byte == 0 || ctrl || alt)
            return false;
        out = pc_key{byte, flags_of(modifiers)};
        return true;
    }
    if (c < 0x20 || c == character_delete) // control characters
        return false;
    if (ctrl) {
        if (c == ' ') {
            out = pc_key{key_word_ctrl_space, flags_of(modifiers)};
            return true;
        }
        char lower = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower >= 'a' && lower <= 'z') {
            out = us_key(uint8_t(lower - 'a' + 1));
            out.shift = flags_of(modifiers);
            return true;
        }
        for (size_t i = 0; i < std::size(ctrl_symbol_codes); ++i)
            if (code == ctrl_symbol_codes[i]) {
                out = pc_key{key_word_ctrl_symbols[i], flags_of(modifiers)};
                return true;
            }
        return false;
    }
    out = us_key(uint8_t(c));
    out.shift |= flags_of(modifiers);
    for (const keypad_key& k : keypad_keys)
        if (code == k.code) // the keypad types its symbols without Shift
            out = pc_key{uint16_t(k.scan << 8 | c), flags_of(modifiers)};
    if (alt)
        out = with_alt(out);
    return true;
}

} // namespace

bool pc_key_of_dom(std::string_view code, std::string_view key, int modifiers, pc_key& out) {
    if (modifiers & dom_meta)
        return false;
    bool ctrl_only = (modifiers & (dom_ctrl | dom_alt)) == dom_ctrl;
    bool shift_only = (modifiers & (dom_shift | dom_ctrl | dom_alt)) == dom_shift;
    if ((ctrl_only && (key == "v" || key == "V")) || (shift_only && key == "Insert"))
        return false;
    uint8_t flags = flags_of(modifiers);
    for (const named_special& s : named_specials)
        if (key == s.key) {
            out = special_key_of(s.which, flags);
            return true;
        }
    if (key == "Clear" && code == "Numpad5") {
        out = pc_key{key_word_keypad_center, flags};
        return true;
    }
    for (const named_character_key& k : named_characters)
        if (key == k.key) {
            uint16_t word = (flags & shift_alt) ? k.alt : (flags & shift_ctrl) ? k.ctrl : k.word;
            out = pc_key{word, flags};
            return true;
        }
    int32_t c = single_code_point(key);
    return c >= 0 && character_key(code, c, modifiers, out);
}

std::string pasted_keys(std::string_view text) {
    std::string keys;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            keys += c;
        else if (c == '\r' || c == '\n') {
            keys += '\r';
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
    }
    return keys;
}
