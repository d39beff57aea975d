// The popup menu and the key reader on a virtual PC in 80 x 25 colour text.
#include <gtest/gtest.h>

#include "menu/menu.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"

namespace {

// The number before a label is the index of its hotkey letter: 0 in "Quit" gives Q, 1 in "iNfo"
// gives N. The empty label ends the table, so the choices run from 0 (Quit) to 5 (iNfo). The tests
// below rely on this order and on the longest label, the 8 letters of "Albanian".
constexpr menu_item languages[] = {
    {0, "Quit"},    {0, "Albanian"}, {0, "English"}, {0, "French"},
    {0, "Italian"}, {1, "iNfo"},     {0, ""},
};

// A key word holds the scan code in its high byte and the character in its low byte: 0x1E61 is
// scan code 0x1E with 0x61, 'a'.
constexpr uint16_t key_word_a = 0x1E61;
constexpr uint16_t key_word_alt_f = 0x2100;    // Alt gives the scan code without a character
constexpr uint16_t key_word_ctrl_f = 0x2106;   // Ctrl gives the control character
constexpr uint16_t key_word_keypad_8 = 0x4838; // with Num Lock on
constexpr uint16_t key_word_keypad_2 = 0x5032;
constexpr uint16_t key_word_f10 = 0x4400;
constexpr uint8_t num_lock = 0x20;

struct menu_fixture : ::testing::Test {
    test_host host{{adapter_vga, 256, 3}};
};

using read_key_test = menu_fixture;

// A key with a character gives that character. Any other gives its scan code plus 256 times a
// factor for the shift flags: 1 for none, 2 for Shift, 3 for Ctrl, 4 for Alt, 5 for a mixture. Up
// has scan code 0x48, so it gives 256 + 72 = 328 alone and 512 + 72 = 584 with Shift. Both Shift
// keys together still count as Shift alone.
TEST_F(read_key_test, folds_key_words_and_shift_flags_into_codes) {
    struct case_ {
        uint16_t word;
        uint8_t shift;
        int16_t code;
    } cases[] = {
        {key_word_a, 0, 'a'},
        {0x1E41, shift_right, 'A'},
        {key_word_enter, 0, 13},
        {key_word_escape, 0, 27},
        {key_word_up, 0, 328},
        {key_word_down, 0, 336},
        {key_word_up, num_lock, 328}, // only the low four flag bits count
        {key_word_keypad_8, 0, 328},  // keypad keys are never characters
        {key_word_keypad_2, 0, 336},
        {key_word_up, shift_left, 584},
        {key_word_f1, shift_right | shift_left, 2 * 256 + 0x3B},
        {key_word_f1, 0, 315},
        {key_word_f10, 0, 324},
        {key_word_alt_f, shift_alt, 4 * 256 + 0x21},
        {key_word_ctrl_f, shift_ctrl, 6},
        {0x8D00, shift_ctrl, 3 * 256 + 0x8D}, // Ctrl+Up
        {0, 0, 256 + 0xFF},                   // the zero key word
        {key_word_f1, shift_ctrl | shift_left, 5 * 256 + 0x3B},
        {key_word_up, shift_ctrl | shift_alt, 5 * 256 + 0x48},
        {key_word_alt_f, shift_alt | shift_right, 5 * 256 + 0x21},
    };
    // All keys are queued before the first is read, so a read that took one key too many or too
    // few would put every later row out of step.
    for (const case_& c : cases)
        host.key(c.word, c.shift);
    for (const case_& c : cases)
        EXPECT_EQ(read_key(read_key_wait), c.code) << std::hex << c.word << " " << int(c.shift);
}

// The 16 values of flags are all the combinations of the four bits that count. The words carry no
// character, so each code has to stay at 256 or above, clear of the characters. Without flags the
// arrows rightly give key_up and key_down, hence the exception for 0.
TEST_F(read_key_test, combined_modifiers_give_no_code_a_caller_takes_for_a_key) {
    for (uint8_t flags = 0; flags < 16; ++flags)
        for (uint16_t word : {key_word_up, key_word_down, key_word_f1, uint16_t(0x1E00)}) {
            host.key(word, flags);
            int16_t code = read_key(read_key_wait);
            EXPECT_GE(code, 256) << std::hex << word << " " << int(flags);
            if (flags != 0) {
                EXPECT_TRUE(code != key_up && code != key_down) << int(flags);
            }
        }
}

// The pause stands before the x in the host's script: the first poll meets it and finds no key,
// the second finds the x.
TEST_F(read_key_test, poll_mode_gives_0_when_no_key_waits_and_takes_a_key_when_one_does) {
    host.pause().type("x");
    EXPECT_EQ(read_key(read_key_poll), 0);
    EXPECT_EQ(read_key(read_key_poll), 'x');
    EXPECT_EQ(keyboard_service(keyboard_peek), 0) << "the key was taken";
}

// push_key puts a and b straight into the PC's queue, while type leaves c and d to come later. The
// discarding read has to drop the first two and then wait for c; it must not drop d as well. The 7
// stands for a mode without special treatment, which waits.
TEST_F(read_key_test, mode_2_drops_waiting_keys_and_other_modes_wait) {
    host.pc().push_key(us_key('a'));
    host.pc().push_key(us_key('b'));
    host.pause().type("cd"); // typed after the queue was found empty
    EXPECT_EQ(read_key(read_key_discard_first), 'c');
    EXPECT_EQ(read_key(7), 'd');
}

// Nothing is scripted here, so the waiting modes must return as well instead of waiting for ever.
TEST_F(read_key_test, gives_0_in_every_mode_once_the_input_has_ended) {
    for (int16_t mode : {read_key_poll, read_key_wait, read_key_discard_first})
        EXPECT_EQ(read_key(mode), 0) << mode;
}

using popup_menu_test = menu_fixture;

// The box is 12 columns wide: 8 for "Albanian", a space on each side and two borders. Six items
// give it 8 rows. Around row 12, column 40 the corner falls on row 12 - 6/2 = 9, column 40 - 10/2
// = 35.
TEST_F(popup_menu_test, centres_the_box_and_highlights_the_hotkeys) {
    // The keys have to be scripted before the call, as popup_menu returns only after a choice or
    // the end of the input. Snapshot 0 is the screen before the first scripted key, snapshot 1 the
    // screen after it.
    host.type("\n");
    popup_menu(12, 40, languages, 0);
    const screen_snapshot& s = host.snapshots().at(0);
    EXPECT_EQ(s.chars(9, 35, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.chars(10, 35, 12), "\xB3 Quit     \xB3");
    EXPECT_EQ(s.chars(11, 35, 12), "\xB3 Albanian \xB3");
    EXPECT_EQ(s.chars(15, 35, 12), "\xB3 iNfo     \xB3");
    EXPECT_EQ(s.chars(16, 35, 12), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(s.chars(8, 34, 14), std::string(14, ' ')) << "nothing above the box";
    EXPECT_EQ(s.chars(17, 34, 14), std::string(14, ' ')) << "nothing below the box";

    // Column 35 is the border, 36 the space and 37 the first letter, so the N of "iNfo" is at 38.
    // The selected row swaps the two colours, 7 on 0 instead of 0 on 7, and a hotkey is 15 on
    // either background.
    struct colors {
        int16_t row, column;
        uint8_t color, background;
    } expected[] = {
        {9, 35, 0, 7},   {12, 35, 0, 7},  {16, 46, 0, 7}, // the box
        {10, 36, 7, 0},  {10, 37, 15, 0}, {10, 38, 7, 0}, // "Quit", selected, its Q bright
        {10, 45, 7, 0},                                   // the selection runs to the border
        {15, 37, 0, 7},  {15, 38, 15, 7}, {15, 39, 0, 7}, // "iNfo": its N bright
        {11, 37, 15, 7}, {11, 38, 0, 7},
    };
    for (const colors& c : expected) {
        EXPECT_EQ(s.cell(c.row, c.column).color, c.color) << c.row << "," << c.column;
        EXPECT_EQ(s.cell(c.row, c.column).background, c.background) << c.row << "," << c.column;
    }
    EXPECT_FALSE(s.cursor);
}

// In a graphics mode a cell's background is the screen's: the menu is light on black, the
// selection marked by a pointer that moves with it.
TEST_F(popup_menu_test, in_a_graphics_mode_marks_the_selection_with_a_pointer) {
    // The mode must be set before the menu opens, as the menu's look depends on it.
    set_video_mode(video_mode_vga_480_lines);
    host.key(key_word_down, 0);
    host.type("\n");
    popup_menu(15, 40, languages, 0);
    const screen_snapshot& first = host.snapshots().at(0);
    EXPECT_EQ(first.chars(13, 35, 12), "\xB3\x10Quit     \xB3");
    EXPECT_EQ(first.chars(14, 35, 12), "\xB3 Albanian \xB3");
    EXPECT_EQ(first.cell(12, 35).color, 7) << "the box";
    EXPECT_EQ(first.cell(14, 38).color, 7) << "a label";
    EXPECT_EQ(first.cell(13, 37).color, 15) << "the selection";
    EXPECT_EQ(first.palette[0], 0) << "a black background";
    const screen_snapshot& second = host.snapshots().at(1);
    EXPECT_EQ(second.chars(13, 35, 12), "\xB3 Quit     \xB3");
    // The literal is split because A is a hexadecimal digit: unsplit, the escape would run on into
    // "Albanian". "Quit" above needs no split.
    EXPECT_EQ(second.chars(14, 35, 12), "\xB3\x10"
                                        "Albanian \xB3");
}

// The keypad row goes from 2 up to 1 and 0, then down to 1. A hotkey chooses without Enter and in
// either case. Among the ignored keys, Shift+Up gives 584 and so is no arrow, and the zero key
// word must not pass for the end of the input. A starting item outside the table, such as 9,
// becomes 0.
TEST_F(popup_menu_test, chooses_by_arrows_enter_and_hotkeys) {
    struct case_ {
        const char* name;
        int16_t current;
        std::vector<pc_key> keys;
        int16_t chosen;
    } cases[] = {
        {"enter first", 3, {us_key('\r')}, 3},
        {"up from the first wraps", 0, {{key_word_up, 0}, us_key('\r')}, 5},
        {"down from the last wraps", 5, {{key_word_down, 0}, us_key('\r')}, 0},
        {"down twice", 1, {{key_word_down, 0}, {key_word_down, 0}, us_key('\r')}, 3},
        {"keypad 8 and 2",
         2,
         {{key_word_keypad_8, 0}, {key_word_keypad_8, 0}, {key_word_keypad_2, 0}, us_key('\r')},
         1},
        {"q at once", 3, {us_key('q')}, 0},
        {"Q at once", 3, {us_key('Q')}, 0},
        {"n picks iNfo", 0, {us_key('n')}, 5},
        {"ignored keys",
         2,
         {{key_word_escape, 0},
          {key_word_f1, 0},
          {key_word_alt_f, shift_alt},
          {key_word_ctrl_f, shift_ctrl},
          {key_word_up, shift_left},
          us_key('z'),
          {0, 0},
          us_key('\r')},
         2},
        {"outside the table", 9, {us_key('\r')}, 0},
    };
    for (const case_& c : cases) {
        // A new host for each row keeps keys that one row left unread from reaching the next.
        test_host run({adapter_vga, 256, 3});
        for (pc_key k : c.keys)
            run.key(k.word, k.shift);
        EXPECT_EQ(popup_menu(12, 40, languages, c.current), c.chosen) << c.name;
    }
}

// Item 4 is on row 9 + 1 + 4 = 14 and item 5 on row 15. Columns 36 and 45 are the ends of the
// inner width, so the change of colours has to cover the spaces beside the label too.
TEST_F(popup_menu_test, redraws_the_old_and_the_new_item) {
    host.key(key_word_down).type("\n");
    popup_menu(12, 40, languages, 4);
    const screen_snapshot& s = host.snapshots().at(1);
    EXPECT_EQ(s.cell(14, 40).background, 7) << "Italian no longer selected";
    EXPECT_EQ(s.cell(14, 36).background, 7);
    EXPECT_EQ(s.cell(15, 37).background, 0) << "iNfo selected";
    EXPECT_EQ(s.cell(15, 38).color, 15);
    EXPECT_EQ(s.cell(15, 38).background, 0);
    EXPECT_EQ(s.cell(15, 45).background, 0);
}

// The typed A equals the letter in "Again" exactly, yet "apple" is chosen: case does not count,
// and the search goes in table order.
TEST_F(popup_menu_test, the_first_of_two_items_with_one_hotkey_wins) {
    constexpr menu_item twins[] = {{0, "Open"}, {0, "apple"}, {0, "Again"}, {0, ""}};
    host.type("A");
    EXPECT_EQ(popup_menu(12, 40, twins, 0), 1);
}

// One letter and its two spaces would fill only 3 columns; the box still gets 4, and the label is
// padded on the right.
TEST_F(popup_menu_test, short_labels_get_an_inner_width_of_4) {
    constexpr menu_item tiny[] = {{0, "x"}, {0, "y"}, {0, ""}};
    host.type("\n");
    popup_menu(12, 40, tiny, 0);
    const screen_snapshot& s = host.snapshots().at(0);
    EXPECT_EQ(s.chars(11, 38, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.chars(12, 38, 6), "\xB3 x  \xB3");
    EXPECT_EQ(s.chars(14, 38, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
}

// Both cursor states are tried, since a menu that simply turned the cursor on or off at its end
// would pass with one of them.
TEST_F(popup_menu_test, gives_back_colours_position_and_cursor) {
    for (int16_t cursor : {0, 1}) {
        test_host run({adapter_vga, 256, 3});
        set_text_color(3);
        set_bk_color(2);
        set_text_position(4, 5);
        display_cursor(cursor);
        run.key(key_word_down).type("\n");
        popup_menu(12, 40, languages, 0);
        EXPECT_EQ(get_text_color(), 3);
        EXPECT_EQ(get_bk_color(), 2);
        EXPECT_EQ(get_text_position().row, 4);
        EXPECT_EQ(get_text_position().column, 5);
        // display_cursor returns the state it replaces, so this call reads what the menu left
        // behind.
        EXPECT_EQ(display_cursor(1), cursor);
        EXPECT_FALSE(run.snapshots().at(0).cursor) << "hidden while the menu runs";
    }
}

// The menu must not open with a discarding read, which would lose the f. As the key is already
// waiting, the menu never has to wait for input and no snapshot is taken.
TEST_F(popup_menu_test, keys_typed_before_it_opens_are_its_first_keys) {
    host.pc().push_key(us_key('f'));
    EXPECT_EQ(popup_menu(12, 40, languages, 0), 3);
    EXPECT_TRUE(host.snapshots().empty());
}

// After Down has moved the selection from 1 to 2, read_key gives 0 for the ended input. The menu
// has to take that as its end, or it would loop for ever.
TEST_F(popup_menu_test, ends_on_the_current_item_when_the_input_ends) {
    host.key(key_word_down);
    EXPECT_EQ(popup_menu(12, 40, languages, 1), 2);
    EXPECT_TRUE(input_ended());
}

TEST_F(popup_menu_test, a_corner_menu_starts_at_the_given_cell) {
    // draw_menu_box and draw_menu_item place by the corner whatever the style says.
    draw_menu_box(2, 3, 2, 6);
    // The item starts one column inside the border at 3. The last argument is the inner width less
    // the label's 4 letters, which leaves 2 columns for the spaces around it.
    draw_menu_item(3, 4, 0, languages[5], 6 - 4);
    // No menu reads keys here, so the pause and the peek give the host its occasion to record the
    // screen that last() returns.
    host.pause();
    keyboard_service(keyboard_peek);
    const screen_snapshot& s = host.last();
    EXPECT_EQ(s.chars(2, 3, 8), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.chars(3, 3, 8), "\xB3 iNfo \xB3");
    EXPECT_EQ(s.chars(4, 3, 8), "\xB3      \xB3");
    EXPECT_EQ(s.chars(5, 3, 8), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(s.cell(3, 6).color, 15);
}

} // namespace
