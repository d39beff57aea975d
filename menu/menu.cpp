// The popup menu: box, item lines, selection by arrows and hotkeys.
#include "menu/menu.h"

#include "core/text.h"
#include "platform/keyboard.h"

namespace {

// A box line: two border characters, at most 19 inside, and the terminating zero.
using box_line = fixed_text<22>;
// An item line: at most 19 characters, the inner width, and the terminating zero.
using item_line = fixed_text<20>;

// Only A to Z change; digits, signs and the accented letters of code page 437 come back as they
// are, so those match a hotkey only exactly.
char fold_case(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

void append_repeated(box_line& line, char c, int16_t count) {
    char one[2] = {c, 0};
    for (int16_t i = 0; i < count; ++i)
        append_text(line, one);
}

// The line is width + 2 characters long, so a width of up to 19 fits the buffer. The rows between
// the edges are built here too, with blanks as the inside.
box_line edge_line(char left, char inside, int16_t width, char right) {
    box_line line;
    clear_text(line);
    append_repeated(line, left, 1);
    append_repeated(line, inside, width);
    append_repeated(line, right, 1);
    return line;
}

} // namespace

void out_char(char c) {
    char text[2] = {c, 0};
    out_text(text);
}

// The video mode is asked for at each call, so a change of mode shows in the next drawing. The
// reference is to one of the two constants themselves, and draw_menu_item relies on that when it
// compares addresses.
const struct menu_style& current_menu_style() {
    video_config config;
    return get_video_config(config).pixel_width > 0 ? menu_graphics_style : menu_style;
}

// From here on the menu reads its style only through current_menu_style: a bare menu_style,
// the text-mode record whatever the screen shows, no longer compiles.
using style_record = struct menu_style;
#pragma GCC poison menu_style

void draw_menu_box(int16_t row, int16_t column, int16_t count, int16_t width) {
    const style_record& style = current_menu_style();
    const uint8_t* box = style.box;
    set_text_position(row, column);
    set_text_color(style.border_color);
    set_bk_color(style.border_background);
    out_text(edge_line(char(box[0]), char(box[5]), width, char(box[1])).chars);
    box_line side = edge_line(char(box[4]), ' ', width, char(box[4]));
    for (int16_t k = 1; k <= count; ++k) {
        set_text_position(int16_t(row + k), column);
        out_text(side.chars);
    }
    // The corners in the table run clockwise, so the left one here is entry 3 and the right one
    // entry 2.
    set_text_position(int16_t(row + count + 1), column);
    out_text(edge_line(char(box[3]), char(box[5]), width, char(box[2])).chars);
}

void draw_menu_item(int16_t row, int16_t column, int16_t selected, const menu_item& item,
                    int16_t fill) {
    const style_record& style = current_menu_style();
    set_text_position(row, column);
    set_text_color(selected ? style.selected_color : style.item_color);
    set_bk_color(selected ? style.selected_background : style.item_background);
    item_line line;
    clear_text(line);
    // This compares addresses, not contents: a copy of the graphics style would lose the pointer.
    bool pointer = selected && &style == &menu_graphics_style;
    char lead[2] = {pointer ? menu_graphics_pointer : ' ', 0};
    append_text(line, lead);
    append_text(line, item.label);
    // Starting at 1 counts the lead character as the first of the fill. With a width of 9 and a
    // label of 4, fill is 5: one lead, the label and 4 blanks make 9.
    for (int16_t i = 1; i < fill; ++i)
        append_text(line, " ");
    out_text(line.chars);

    // The hotkey letter is written over the finished line, so this must follow it; the 1 skips the
    // lead character.
    set_text_position(row, int16_t(column + item.hotkey + 1));
    set_text_color(selected ? style.selected_hotkey_color : style.hotkey_color);
    set_bk_color(selected ? style.selected_hotkey_background : style.hotkey_background);
    out_char(item.label[item.hotkey]);
}

int16_t read_key(int16_t mode) {
    if (mode == read_key_discard_first)
        while (keyboard_service(keyboard_peek) != 0)
            keyboard_service(keyboard_read);
    if (mode == read_key_poll && keyboard_service(keyboard_peek) == 0)
        return key_none;
    // A key word of 0 comes only when the input has ended (a zero key is reported as -1).
    uint16_t word = uint16_t(keyboard_service(keyboard_read));
    if (word == 0)
        return key_none;
    uint8_t character = uint8_t(word & 0xFF);
    uint8_t scan = uint8_t(word >> 8);
    // Keys from Num Lock upwards go on to a class code even when they carry a character, so a
    // keypad digit is not returned as a digit.
    if (character != 0 && scan < scan_num_lock)
        return character;

    int16_t key_class;
    // Either Shift or both count as one class; Ctrl with Shift, for instance, falls to the
    // combined class.
    switch (keyboard_service(keyboard_shift) & shift_modifiers) {
    case 0:
        key_class = key_class_plain;
        break;
    case shift_right:
    case shift_left:
    case shift_right | shift_left:
        key_class = key_class_shift;
        break;
    case shift_ctrl:
        key_class = key_class_ctrl;
        break;
    case shift_alt:
        key_class = key_class_alt;
        break;
    default:
        key_class = key_class_combined;
        break;
    }
    // A scan code is below 256, so class and scan never overlap and the result stays clear of the
    // character codes. Ctrl with scan code 72 gives 3 * 256 + 72 = 840.
    return int16_t(256 * key_class + scan);
}

int16_t popup_menu(int16_t row, int16_t column, const menu_item* items, int16_t current) {
    // Drawing changes the cursor, colours and position, so they are saved before the first draw
    // and put back after the loop.
    int16_t cursor = display_cursor(0);
    int32_t background = get_bk_color();
    int16_t color = get_text_color();
    text_position position = get_text_position();

    int16_t lengths[menu_max_items];
    char hotkeys[menu_max_items + 1];
    int16_t count = 0;
    int16_t width = 2;
    // The count is tested first, so a table of 20 full entries is never read beyond its last one
    // and needs no empty entry.
    for (; count < menu_max_items && items[count].label[0] != 0; ++count) {
        lengths[count] = text_length(items[count].label);
        if (lengths[count] > width)
            width = lengths[count];
        hotkeys[count] = fold_case(items[count].label[items[count].hotkey]);
    }
    hotkeys[count] = 0;
    // One column is added on each side of the widest label: 17 characters become 19, the most that
    // the line buffers hold.
    width = int16_t(width + 2);
    if (current < 0 || current >= count)
        current = 0; // outside the table: the first item

    // The borders are left out of the halving. Row 12, column 40, five items and width 9 put the
    // corner at row 10, column 36, and the first item at row 11, column 37.
    if (current_menu_style().centred) {
        row = int16_t(row - count / 2);
        column = int16_t(column - width / 2);
    }
    draw_menu_box(row, column, count, width);
    auto draw = [&](int16_t i, int16_t selected) {
        draw_menu_item(int16_t(row + 1 + i), int16_t(column + 1), selected, items[i],
                       int16_t(width - lengths[i]));
    };
    for (int16_t i = 0; i < count; ++i)
        draw(i, i == current);

    for (;;) {
        int16_t key = read_key(read_key_wait);
        // The end of input must leave the loop as Enter does, since read_key would then keep
        // returning at once.
        if (key == key_none || key == key_enter)
            break;
        if (key == key_up || key == key_down) {
            int16_t old = current;
            if (key == key_up)
                current = current > 0 ? int16_t((current - 1) % count) : int16_t(count - 1);
            else
                current = current < count ? int16_t((current + 1) % count) : int16_t(0);
            draw(current, 1);
            draw(old, 0);
            continue;
        }
        // Without this test the cast below would keep only the low byte: plain scan code 65 is
        // 321, which would pass for the letter A.
        if (key >= 256)
            continue;
        char wanted = fold_case(char(key));
        // When two items share a hotkey the first one wins; a character that matches none leaves
        // the selection alone and the loop waits on.
        int16_t match = 0;
        while (match < count && hotkeys[match] != wanted)
            ++match;
        if (match < count) {
            current = match;
            break;
        }
    }

    set_bk_color(background);
    set_text_color(color);
    set_text_position(position.row, position.column);
    display_cursor(cursor);
    return current;
}
