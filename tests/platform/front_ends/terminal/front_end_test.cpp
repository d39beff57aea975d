// The terminal front end over pipes: what it writes, and what it costs, for keys from a pipe.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/front_ends/terminal/front_end.h"
#include "platform/video.h"

namespace {

TEST(front_end, keys_that_change_nothing_build_no_screen_text) {
    // A line far longer than the 127 characters that line input echoes: past the echo, keys
    // change nothing on the screen.
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    std::string line(5000, '7');
    line += "\n";
    ASSERT_EQ(write(input[1], line.data(), line.size()), ssize_t(line.size()));
    close(input[1]);
    FILE* output = tmpfile();
    ASSERT_NE(output, nullptr);

    {
        terminal_session session(false, false);
        terminal_front_end front_end(session, color_depth::none, input[0], fileno(output));
        pc_machine pc(pc_config{adapter_vga, 256, 3});
        pc.attach(&front_end);
        pc.set_mode(18);
        pc.set_position(7, 39);
        char field[11];
        console_line read = pc.read_line(field, int16_t(sizeof(field)));
        EXPECT_EQ(read.status, console_line_too_long);
        EXPECT_EQ(read.length, 5000);
        EXPECT_LE(front_end.texts_built(), 130u) << "one text per key that changed the screen";
    }
    close(input[0]);

    // What went out: one screen per change, the last one with the echo at its limit.
    fflush(output);
    std::string written;
    rewind(output);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), output)) > 0;)
        written.append(buffer, n);
    fclose(output);
    size_t screens = 0;
    for (size_t at = 0; (at = written.find("\f\n", at)) != std::string::npos; at += 2)
        ++screens;
    EXPECT_GE(screens, 128u);
    EXPECT_LE(screens, 130u);
}

} // namespace
