// A boxed, centred text-mode menu with hotkey letters, and the key reader that folds every
// BIOS key into one integer code.
#pragma once

#include <stdint.h>

#include "platform/keyboard.h"
#include "platform/video.h"

// One entry of a menu table. A table ends with an entry whose label is empty.
struct menu_item {
    int16_t hotkey; // index of the hotkey letter in the label, 0 for the first character
    char label[20]; // code page 437, zero-terminated, at most 17 characters in a menu
};

// How every menu looks. Text colours are palette indexes, backgrounds what set_bk_color takes.
struct menu_style {
    int16_t border_color;
    int16_t item_color;
    int16_t selected_color;
    int16_t hotkey_color;
    int16_t selected_hotkey_color;
    int32_t border_background;
    int32_t item_background;
    int32_t selected_background;
    int32_t hotkey_background;
    int32_t selected_hotkey_background;
    int16_t centred; // non-zero: popup_menu's row and column are the menu's centre, else its corner
    uint8_t box[6];  // top-left, top-right, bottom-right, bottom-left, vertical, horizontal
};

// Black on light grey, the selection in reverse, bright white hotkeys; single-line box.
inline constexpr struct menu_style menu_style = {
    .border_color = 0,
    .item_color = 0,
    .selected_color = 7,
    .hotkey_color = 15,
    .selected_hotkey_color = 15,
    .border_background = 7,
    .item_background = 7,
    .selected_background = 0,
    .hotkey_background = 7,
    .selected_hotkey_background = 0,
    .centred = 1,
    .box = {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xC4},
};

// In a graphics mode, where a text cell's background is the screen's (palette index 0, which a
// background colour would only tint): light grey on black, the selection and the hotkeys
// bright white, and the selection marked by a pointer before its label.
inline constexpr struct menu_style menu_graphics_style = {
    .border_color = 7,
    .item_color = 7,
    .selected_color = 15,
    .hotkey_color = 15,
    .selected_hotkey_color = 15,
    .border_background = 0,
    .item_background = 0,
    .selected_background = 0,
    .hotkey_background = 0,
    .selected_hotkey_background = 0,
    .centred = 1,
    .box = {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xC4},
};
constexpr char menu_graphics_pointer = 0x10; // a right-pointing triangle

// A menu holds at most this many items, each label at most this many characters.
constexpr int16_t menu_max_items = 20;
constexpr int16_t menu_max_label = 17;

// Key codes: 1 to 255 a character; 256 * class + scan code for any other key.
constexpr int16_t key_class_plain = 1;
constexpr int16_t key_class_shift = 2;
constexpr int16_t key_class_ctrl = 3;
constexpr int16_t key_class_alt = 4;
constexpr int16_t key_class_combined = 5; // two or more of Shift, Ctrl and Alt held together
constexpr int16_t key_none = 0;           // no key waiting, or no key will ever come
constexpr int16_t key_enter = character_enter;
constexpr int16_t key_up = 256 * key_class_plain + scan_up;
constexpr int16_t key_down = 256 * key_class_plain + scan_down;

// How read_key waits.
constexpr int16_t read_key_poll = 0;          // 0 at once when no key waits
constexpr int16_t read_key_wait = 1;          // wait for a key (also any mode not listed)
constexpr int16_t read_key_discard_first = 2; // drop every waiting key, then wait

// Shows the menu of `items` with item `current` (a valid index) selected and returns the index
// chosen with Enter or a hotkey letter (either case). Row and column are the menu's centre
// (or its top-left corner, as menu_style says). The text colour, background, text position
// and cursor state are given back as found; the box stays on the screen. When the input ends
// for good the menu ends with the current index. An index outside the table selects the first
// item.
int16_t popup_menu(int16_t row, int16_t column, const menu_item* items, int16_t current);

// The style of the menu on the screen as it is: menu_graphics_style in a graphics mode.
const struct menu_style& current_menu_style();

// Draws a box of `count` item rows, each `width` characters inside, top-left at (row, column).
void draw_menu_box(int16_t row, int16_t column, int16_t count, int16_t width);

// Draws one item line at (row, column): a blank, the label and fill - 1 blanks, with its hotkey
// letter highlighted; in the selected colours when `selected` is non-zero (and, in a graphics
// mode, the pointer in place of the blank).
void draw_menu_item(int16_t row, int16_t column, int16_t selected, const menu_item& item,
                    int16_t fill);

// Writes the one character `c` at the text position.
void out_char(char c);

// Reads a key as a key code. Gives 0 in poll mode when no key waits, and in any mode once the
// input has ended for good.
int16_t read_key(int16_t mode);
