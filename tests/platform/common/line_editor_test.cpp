// The line input's editing, as both backends feed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/common/line_editor.h"

namespace {

// Types scripted bytes into a line_editor and compares what stays in the field, what is echoed,
// and the status and length reported at the end. The tests of typed lines go through edit(), which
// collects all three; the ended-input test calls the editor directly. The last test covers the
// step before the editor, the two functions that sort key words and plain bytes into taken,
// dropped or Enter.
constexpr char backspace = 0x08;
constexpr char escape = 0x1B;

// Feeds `typed` to an editor of a field of `size` bytes; the echoes as text: a character as
// itself, an erase as '<'.
struct edited {
    std::string field;
    std::string echoes;
    console_line line;
};

edited edit(const std::string& typed, int16_t size) {
    char field[200];
    // A non-zero filler, so the text ends where the editor put its terminator and not at a zero
    // that happened to be there.
    std::fill(field, field + sizeof(field), '#');
    line_editor editor(field, size);
    edited out;
    for (char c : typed) {
        // The cast keeps a character above 7Fh from reaching the editor as a negative number.
        line_echo echo = editor.take(uint8_t(c));
        if (echo == line_echo::character)
            out.echoes += c;
        else if (echo == line_echo::erase)
            out.echoes += std::string(size_t(editor.echo_times()), '<');
    }
    // The line is finished before the field is copied, so the copy shows the completed text.
    out.line = editor.finish();
    out.field = field;
    return out;
}

// A size of 11 holds ten characters and the terminator. The length also counts characters that did
// not fit, so Backspace first takes back those: eleven typed and two taken back leave nine, and
// the x then lands in the tenth place with the status back to a plain read.
TEST(line_editor, keeps_what_fits_and_counts_the_rest) {
    struct case_ {
        const char* name;
        std::string typed;
        int16_t size;
        std::string field, echoes;
        int16_t status;
        int32_t length;
    } cases[] = {
        {"a short line", "123", 11, "123", "123", console_line_read, 3},
        {"a full field", "1234567890", 11, "1234567890", "1234567890", console_line_read, 10},
        {"one too many", "12345678901", 11, "1234567890", "12345678901", console_line_too_long, 11},
        {"backspace on nothing", "\b\b1", 11, "1", "1", console_line_read, 1},
        {"backspace takes back", "12\b3", 11, "13", "12<3", console_line_read, 2},
        {"backspace into the field again", "12345678901\b\bx", 11, "123456789x", "12345678901<<x",
         console_line_read, 10},
        {"escape clears the line", "12~3", 11, "3", "12<<3", console_line_read, 1},
        {"escape on nothing", "~~1", 11, "1", "1", console_line_read, 1},
        {"escape after a long line", "123456789012~", 11, "", "123456789012" + std::string(12, '<'),
         console_line_read, 0},
        {"control characters are not taken",
         "1\t2\x01\x1a"
         "3",
         11, "123", "123", console_line_read, 3},
    };
    for (case_& c : cases) {
        // The table writes Escape as '~' to stay readable, so no case can type a real tilde. The
        // cases are changed in place, hence the non-const reference.
        for (char& ch : c.typed)
            if (ch == '\b')
                ch = backspace;
            else if (ch == '~')
                ch = escape;
        edited e = edit(c.typed, c.size);
        EXPECT_EQ(e.field, c.field) << c.name;
        EXPECT_EQ(e.echoes, c.echoes) << c.name;
        EXPECT_EQ(e.line.status, c.status) << c.name;
        EXPECT_EQ(e.line.length, c.length) << c.name;
    }
}

TEST(line_editor, echoes_127_characters_and_only_counts_past_them) {
    std::string typed(130, '7');
    typed += std::string(4, backspace);
    edited e = edit(typed, 11);
    // 127 echoes; the first three Backspaces take back characters never shown, the fourth
    // erases the 127th.
    EXPECT_EQ(e.echoes, std::string(127, '7') + "<");
    // 130 typed less 4 taken back; still more than the ten that fit, so the line stays too long.
    EXPECT_EQ(e.line.length, 126);
    EXPECT_EQ(e.line.status, console_line_too_long);
    EXPECT_EQ(e.field, "7777777777");
}

// One Escape drops all 130 characters but reports 127 erasures, the number on screen; more would
// wipe cells left of the input. The 5 after it is echoed again, so the echo limit starts afresh.
TEST(line_editor, escape_past_the_echo_limit_erases_only_what_shows) {
    edited e = edit(std::string(130, '7') + std::string(1, escape) + "5", 11);
    EXPECT_EQ(e.echoes, std::string(127, '7') + std::string(127, '<') + "5");
    EXPECT_EQ(e.field, "5");
    EXPECT_EQ(e.line.length, 1);
}

TEST(line_editor, an_ended_input_leaves_the_field_empty) {
    // Starts with text in it, so the empty result has to be written by ended().
    char field[4] = {'x', 'y', 'z', 0};
    line_editor editor(field, 4);
    console_line line = editor.ended();
    EXPECT_EQ(line.status, console_input_ended);
    EXPECT_EQ(line.length, 0);
    EXPECT_EQ(field[0], 0);
}

// Which keys and bytes reach the editor: the same rule for the DOS build and the emulated PC.
TEST(line_editor, sorts_key_words_and_bytes_alike_in_every_backend) {
    // The low byte of a word is the character, the high byte the scan code. E0h with scan code 0
    // is a typed character, while 48E0h is an arrow key. Tab counts as taken here although the
    // editor then adds nothing for it.
    struct case_ {
        const char* name;
        uint16_t word;
        line_key key;
    } keys[] = {
        {"a digit", 0x0231, line_key::taken},
        {"alpha from the keypad", 0x00E0, line_key::taken},
        {"the blank FFh from the keypad", 0x00FF, line_key::taken},
        {"a grey arrow's E0h", 0x48E0, line_key::dropped},
        {"an arrow", 0x4800, line_key::dropped},
        {"Enter", 0x1C0D, line_key::enter},
        {"the keypad's Enter", 0xE00D, line_key::enter},
        {"Ctrl+Enter", 0x1C0A, line_key::dropped},
        {"Escape", 0x011B, line_key::taken},
        {"Backspace", 0x0E08, line_key::taken},
        {"Tab", 0x0F09, line_key::taken},
    };
    for (const case_& c : keys)
        EXPECT_EQ(sort_line_key(c.word), c.key) << c.name;
    // Bytes swap the two line ends: 0Ah is Enter and 0Dh is dropped, so a CR LF pair ends one
    // line, not two.
    struct byte_case {
        uint8_t byte;
        line_key key;
    } bytes[] = {
        {'7', line_key::taken},  {0xE0, line_key::taken},   {0xFF, line_key::taken},
        {'\n', line_key::enter}, {'\r', line_key::dropped}, {0, line_key::dropped},
        {0x1B, line_key::taken},
    };
    for (const byte_case& c : bytes)
        EXPECT_EQ(sort_line_byte(c.byte), c.key) << "byte " << int(c.byte);
}

} // namespace
