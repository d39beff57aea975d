// The test host: its snapshots and a scripted run of a small program.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "platform/console.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

TEST(test_host, snapshots_print_as_text_rows) {
    test_host host({adapter_vga, 256, 3});
    set_text_position(2, 3);
    out_text("┌─┐"_cp437.chars);
    host.type("x");
    keyboard_service(keyboard_read);
    ASSERT_EQ(host.snapshots().size(), 1u);
    EXPECT_EQ(host.last().row_text(2), "  ┌─┐");
    EXPECT_NE(host.last().text().find(" 2|  ┌─┐\n"), std::string::npos);
}

// A small program in the shape of the real one: a prompt in a graphics mode, a line read,
// its echo shown, a key awaited, and back to the start mode.
int small_program() {
    if (set_video_mode(18) == 0)
        return 1;
    display_cursor(0);
    set_text_position(5, 24);
    out_text("Which number?\n");
    set_text_position(7, 39);
    display_cursor(1);
    char field[11];
    console_line line = read_console_line(field, sizeof(field));
    display_cursor(0);
    set_text_position(8, 2);
    out_text(field);
    out_text(line.status == console_line_too_long ? " (too long)" : " (read)");
    keyboard_service(keyboard_read);
    set_video_mode(start_video_mode);
    return 0;
}

TEST(test_host, runs_a_scripted_program) {
    test_host host({adapter_vga, 256, 3});
    host.type("1001\n").key(key_word_f1);
    EXPECT_EQ(small_program(), 0);
    // One snapshot at each wait: before the first digit, the next three, Enter, then the key.
    ASSERT_EQ(host.snapshots().size(), 6u);
    const screen_snapshot& typing = host.snapshots()[0];
    EXPECT_EQ(typing.mode, 18);
    EXPECT_EQ(typing.row_text(5), std::string(23, ' ') + "Which number?");
    EXPECT_TRUE(typing.cursor);
    EXPECT_EQ(typing.position.row, 7);
    EXPECT_EQ(typing.position.column, 39);
    const screen_snapshot& shown = host.last();
    EXPECT_EQ(shown.row_text(7), std::string(38, ' ') + "1001");
    EXPECT_EQ(shown.row_text(8), " 1001 (read)");
    EXPECT_FALSE(shown.cursor);
    video_config config;
    EXPECT_EQ(get_video_config(config).mode, 3);
}

} // namespace
