// The page's keyboard events as BIOS key words and shift flags.
#include <gtest/gtest.h>

#include "platform/front_ends/web/dom_keys.h"
#include "platform/keyboard.h"

namespace {

// Feeds browser key events, given as code, key and modifier bits, to pc_key_of_dom and compares
// the BIOS key word and shift flags it fills in. A second table holds events it must refuse by
// returning false, which leaves them to the browser. Pasted text takes another path: pasted_keys
// turns a whole string into the few characters that may be typed. The short names below stand for
// the expected shift flags and keep the table narrow.
constexpr uint8_t none = 0;
constexpr uint8_t shift = shift_left;
constexpr uint8_t ctrl = shift_ctrl;
constexpr uint8_t alt = shift_alt;

// The flags follow the character typed, not just the modifiers: a capital from Caps Lock reports
// shift with no modifier set. AltGr arrives as Ctrl and Alt together; the @ it makes on KeyQ gets
// the word of Shift and 2 on a US keyboard, 0x0340, with shift as its only flag. On the keypad,
// key tells the Num Lock state: Numpad7 is 0x4737 with "7" but 0x4700 with "Home".
TEST(dom_keys, turns_each_event_into_its_key) {
    struct case_ {
        const char* name;
        const char* code;
        const char* key;
        int modifiers;
        // The high byte is the scan code and the low byte the character: 0x1265 is key 0x12 with
        // 'e' (0x65). Keys that type nothing have a low byte of 0, as F1 has in 0x3B00. Characters
        // beyond ASCII have a scan code of 0 and their code page 437 byte, so ë is 0x0089.
        uint16_t word;
        uint8_t shift;
    } cases[] = {
        {"letter", "KeyE", "e", 0, 0x1265, none},
        {"capital", "KeyE", "E", dom_shift, 0x1245, shift},
        {"capital by Caps Lock", "KeyQ", "Q", 0, 0x1051, shift},
        {"digit", "Digit1", "1", 0, 0x0231, none},
        {"shifted symbol", "Digit1", "!", dom_shift, 0x0221, shift},
        {"blank", "Space", " ", 0, 0x3920, none},
        {"Enter", "Enter", "Enter", 0, 0x1C0D, none},
        {"keypad Enter", "NumpadEnter", "Enter", 0, 0x1C0D, none},
        {"Ctrl Enter", "Enter", "Enter", dom_ctrl, 0x1C0A, ctrl},
        {"Backspace", "Backspace", "Backspace", 0, 0x0E08, none},
        {"Escape", "Escape", "Escape", 0, 0x011B, none},
        {"up", "ArrowUp", "ArrowUp", 0, 0x4800, none},
        {"down", "ArrowDown", "ArrowDown", 0, 0x5000, none},
        {"left", "ArrowLeft", "ArrowLeft", 0, 0x4B00, none},
        {"right", "ArrowRight", "ArrowRight", 0, 0x4D00, none},
        {"Ctrl left", "ArrowLeft", "ArrowLeft", dom_ctrl, 0x7300, ctrl},
        {"Alt up", "ArrowUp", "ArrowUp", dom_alt, 0x9800, alt},
        {"Home", "Home", "Home", 0, 0x4700, none},
        {"Delete", "Delete", "Delete", 0, 0x5300, none},
        {"F1", "F1", "F1", 0, 0x3B00, none},
        {"F10", "F10", "F10", 0, 0x4400, none},
        {"F11", "F11", "F11", 0, 0x8500, none},
        {"F12", "F12", "F12", 0, 0x8600, none},
        {"Shift F1", "F1", "F1", dom_shift, 0x5400, shift},
        {"Ctrl F2", "F2", "F2", dom_ctrl, 0x5F00, ctrl},
        {"Alt F12", "F12", "F12", dom_alt, 0x8C00, alt},
        {"Ctrl letter", "KeyC", "c", dom_ctrl, 0x2E03, ctrl},
        {"Ctrl Shift letter", "KeyC", "C", dom_ctrl | dom_shift, 0x2E03, uint8_t(ctrl | shift)},
        {"Ctrl blank", "Space", " ", dom_ctrl, 0x0300, ctrl},
        {"Ctrl backslash", "Backslash", "\\", dom_ctrl, 0x2B1C, ctrl},
        {"Ctrl 6", "Digit6", "6", dom_ctrl, 0x071E, ctrl},
        {"Alt letter", "KeyE", "e", dom_alt, 0x1200, alt},
        {"Alt digit", "Digit3", "3", dom_alt, 0x7A00, alt},
        {"Alt zero", "Digit0", "0", dom_alt, 0x8100, alt},
        {"keypad digit", "Numpad7", "7", 0, 0x4737, none},
        {"keypad 0", "Numpad0", "0", 0, 0x5230, none},
        {"keypad point", "NumpadDecimal", ".", 0, 0x532E, none},
        {"keypad plus", "NumpadAdd", "+", 0, 0x4E2B, none},
        {"keypad star", "NumpadMultiply", "*", 0, 0x372A, none},
        {"keypad minus", "NumpadSubtract", "-", 0, 0x4A2D, none},
        {"keypad slash", "NumpadDivide", "/", 0, 0x352F, none},
        {"keypad 7 without Num Lock", "Numpad7", "Home", 0, 0x4700, none},
        {"keypad 2 without Num Lock", "Numpad2", "ArrowDown", 0, 0x5000, none},
        {"keypad 5 without Num Lock", "Numpad5", "Clear", 0, 0x4C00, none},
        {"a letter beyond ASCII", "Quote", "\xc3\xab", 0, 0x0089, none},            // ë
        {"a capital beyond ASCII", "Digit2", "\xc3\x89", dom_shift, 0x0090, shift}, // É
        {"AltGr composes a character", "KeyQ", "@", dom_ctrl | dom_alt, 0x0340, shift},
    };
    for (const case_& c : cases) {
        pc_key key{};
        // A refused event ends the test here, since its key would have nothing worth comparing.
        ASSERT_TRUE(pc_key_of_dom(c.code, c.key, c.modifiers, key)) << c.name;
        EXPECT_EQ(key.word, c.word) << c.name;
        EXPECT_EQ(key.shift, c.shift) << c.name;
    }
}

// Ctrl with 1 is refused although Ctrl with 6 is a key, because only the latter makes a control
// character. The paste shortcuts are refused so that the browser still carries them out. A
// character must be exactly one, in valid UTF-8: the bytes E0 83 AB would decode to ë, but its
// shortest form is C3 AB, so the longer one does not count.
TEST(dom_keys, leaves_what_the_pc_has_no_key_for_to_the_browser) {
    struct case_ {
        const char* name;
        const char* code;
        const char* key;
        int modifiers;
    } cases[] = {
        {"Shift alone", "ShiftLeft", "Shift", dom_shift},
        {"Control alone", "ControlLeft", "Control", dom_ctrl},
        {"Alt alone", "AltLeft", "Alt", dom_alt},
        {"Caps Lock", "CapsLock", "CapsLock", 0},
        {"Tab moves the focus on", "Tab", "Tab", 0},
        {"Shift Tab moves it back", "Tab", "Tab", dom_shift},
        {"a dead key", "BracketLeft", "Dead", 0},
        {"an unknown key", "", "Unidentified", 0},
        {"F13", "F13", "F13", 0},
        {"a character code page 437 lacks", "KeyE", "\xe2\x82\xac", 0}, // €
        {"two characters", "KeyA", "ab", 0},
        {"a broken character", "KeyA", "\xc3", 0},
        {"a character and a stray byte", "Quote", "\xc3\xab\xab", 0},
        {"an overlong character", "Quote", "\xe0\x83\xab", 0}, // ë in three bytes
        {"Ctrl with a digit", "Digit1", "1", dom_ctrl},
        {"Meta with a letter", "KeyR", "r", dom_meta},
        {"Meta with an arrow", "ArrowLeft", "ArrowLeft", dom_meta},
        {"nothing", "", "", 0},
        {"Ctrl V pastes", "KeyV", "v", dom_ctrl},
        {"Ctrl Shift V pastes", "KeyV", "V", dom_ctrl | dom_shift},
        {"Shift Insert pastes", "Insert", "Insert", dom_shift},
    };
    for (const case_& c : cases) {
        pc_key key{};
        EXPECT_FALSE(pc_key_of_dom(c.code, c.key, c.modifiers, key)) << c.name;
    }
}

// Anything but digits and line breaks is dropped, so "1,234.5 €" types 12345 and an escape
// sequence types nothing. LF, CR and the pair CR LF each become a single Enter (CR), while two LFs
// in a row stay two.
TEST(dom_keys, pastes_digits_and_line_breaks_alone) {
    struct case_ {
        const char* text;
        const char* keys;
    } cases[] = {
        {"2147483647", "2147483647"},
        {"1,234.5 €", "12345"},
        {"12\n34\r\n56\r78\n", "12\r34\r56\r78\r"},
        {"\n\n", "\r\r"},
        {"e1001", "1001"},
        {"\x1b[B", ""},
        {"", ""},
    };
    for (const case_& c : cases)
        EXPECT_EQ(pasted_keys(c.text), c.keys) << c.text;
}

} // namespace
