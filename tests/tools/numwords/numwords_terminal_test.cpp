// numwords in a real terminal (tmux): the menu, the screens, the frame, the ways out, and
// standard input and output that are not terminals.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/shell_command.h"
#include "tests/tools/numwords/tmux_session.h"

namespace {

const std::string numwords = NUMWORDS_PATH;

// Rows are 0-based here: row 9 of the PC screen is rows[8]. The menu's rows show in any
// terminal of 16 rows or more.
bool has_menu(const std::vector<std::string>& rows) {
    return rows.size() >= 16 && rows[8].find("┌──────────┐") == 34 &&
           rows[15].find("└──────────┘") == 34;
}

bool has_frame(const std::vector<std::string>& rows) {
    return rows.size() >= 30 && rows[0].rfind("┌▔", 0) == 0 && rows[29].rfind("└▁", 0) == 0;
}

// The menu item (0 for "Quit") drawn on the selected background.
int selected_item(const tmux_session& terminal) {
    std::vector<std::string> rows = terminal.screen(true);
    int selected = -1;
    for (int item = 0; item < 6 && size_t(9 + item) < rows.size(); ++item)
        if (rows[size_t(9 + item)].find("48;2;0;0;0m ") != std::string::npos)
            selected = selected == -1 ? item : -2;
    return selected;
}

std::string row(const tmux_session& terminal, int number) {
    std::vector<std::string> rows = terminal.screen();
    return size_t(number - 1) < rows.size() ? rows[size_t(number - 1)] : "";
}

const std::vector<std::string> true_color = {"COLORTERM=truecolor"};

// Runs `command` in the foreground, its process number in the file "pid".
std::string with_pid(const std::string& command) {
    return "sh -c " + shell_quoted("echo $$ > pid; exec " + command);
}

TEST(terminal, shows_the_menu_and_moves_its_selection) {
    tmux_session terminal(numwords, 80, 30, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu)) << row(terminal, 9);
    std::vector<std::string> rows = terminal.screen();
    EXPECT_EQ(rows[9], std::string(34, ' ') + "│ Quit     │");
    EXPECT_EQ(rows[14], std::string(34, ' ') + "│ iNfo     │");
    EXPECT_EQ(selected_item(terminal), 0);
    terminal.keys("Up");
    terminal.wait_for_text("iNfo");
    wait_until([&] { return selected_item(terminal) == 5; }, 1000);
    EXPECT_EQ(selected_item(terminal), 5) << "Up from the first wraps to the last";
    terminal.keys("Down Down");
    wait_until([&] { return selected_item(terminal) == 1; }, 1000);
    EXPECT_EQ(selected_item(terminal), 1);
    terminal.keys("q");
    EXPECT_EQ(terminal.status(), 0);
}

TEST(terminal, translates_in_each_language) {
    struct case_ {
        const char* hotkey;
        const char* heading;
        size_t leading; // blanks before the heading, which starts at column 24
        const char* result;
    } cases[] = {
        {"a", "THE RESULT WILL BE IN ALBANIAN", 2, "1001 -> një mijë e një"},
        {"e", "THE RESULT WILL BE IN ENGLISH", 3, "1001 -> one thousand, one"},
        {"f", "THE RESULT WILL BE IN FRENCH", 4, "1001 -> mille un"},
        {"i", "THE RESULT WILL BE IN ITALIAN", 3, "1001 -> mileuno"},
    };
    tmux_session terminal(numwords, 80, 30, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    for (const case_& c : cases) {
        terminal.text(c.hotkey);
        ASSERT_TRUE(terminal.wait_for_text(c.heading)) << c.hotkey;
        terminal.text("1001");
        terminal.keys("Enter");
        ASSERT_TRUE(terminal.wait_for_text(c.result)) << c.hotkey << "\n" << row(terminal, 8);
        // The frame's edge glyph in column 1 takes 3 bytes.
        EXPECT_EQ(row(terminal, 2).find(c.heading), 23 + c.leading + 2) << c.hotkey;
        terminal.keys("Enter");
        ASSERT_TRUE(terminal.wait_for(has_menu)) << c.hotkey;
    }
    terminal.keys("q");
    EXPECT_EQ(terminal.status(), 0);
}

TEST(terminal, splits_a_long_result_and_frames_the_screen) {
    tmux_session terminal(numwords, 80, 30, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.text("e2147483647");
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for_text("fourty-seven millions"));
    std::vector<std::string> rows = terminal.screen();
    EXPECT_EQ(rows[7], "▏2147483647 -> two billions, one hundred and fourty-seven millions, "
                       "four hundr ▕");
    EXPECT_EQ(rows[8].substr(0, 3 + 8 + 2), "▏        ed") << rows[8];
    EXPECT_TRUE(has_frame(rows)) << rows[0];
    EXPECT_EQ(rows[0].substr(rows[0].size() - 3), "┐");
    EXPECT_EQ(rows[29].substr(rows[29].size() - 3), "┘");
    EXPECT_EQ(rows[14].rfind("▏", 0), 0u);
    EXPECT_EQ(rows[14].substr(rows[14].size() - 3), "▕");
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.keys("q");
    EXPECT_EQ(terminal.status(), 0);
}

TEST(terminal, shows_the_information_screen_until_a_key) {
    // A key without a character, and one whose character code page 437 lacks.
    for (const char* key : {"F1", "€"}) {
        tmux_session terminal(numwords, 80, 30, true_color);
        ASSERT_TRUE(terminal.wait_for(has_menu));
        terminal.text("n");
        ASSERT_TRUE(terminal.wait_for_text("you could send 10$ to the following address:"));
        EXPECT_EQ(row(terminal, 11).find("you could send"), 19u + 2) << "after the frame's edge";
        EXPECT_NE(row(terminal, 17).find("For an eventual communication contact"),
                  std::string::npos);
        if (key[0] == 'F')
            terminal.keys(key);
        else
            terminal.text(key);
        ASSERT_TRUE(terminal.wait_for(has_menu)) << key;
        EXPECT_EQ(selected_item(terminal), 5) << key << ": the key did not reach the menu";
        terminal.keys("q");
        EXPECT_EQ(terminal.status(), 0);
    }
}

TEST(terminal, quit_gives_the_terminal_back_as_it_was) {
    tmux_session terminal(numwords, 80, 30);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    EXPECT_EQ(terminal.pane_format("#{alternate_on}"), "1");
    terminal.text("q");
    ASSERT_EQ(terminal.status(), 0);
    ASSERT_TRUE(terminal.wait_for_text("before-the-program"));
    EXPECT_EQ(terminal.pane_format("#{alternate_on} #{cursor_flag}"), "0 1");
    std::vector<std::string> before, after;
    FILE* b = fopen(terminal.path("stty.before").c_str(), "r");
    FILE* a = fopen(terminal.path("stty.after").c_str(), "r");
    ASSERT_TRUE(b && a);
    char line_b[512] = {}, line_a[512] = {};
    EXPECT_NE(fgets(line_b, sizeof(line_b), b), nullptr);
    wait_until(
        [&] {
            clearerr(a);
            return fgets(line_a, sizeof(line_a), a) != nullptr;
        },
        2000);
    fclose(b);
    fclose(a);
    EXPECT_STREQ(line_a, line_b) << "the terminal's modes";
}

bool shows_size_message(const std::vector<std::string>& rows) {
    for (const std::string& r : rows)
        if (r.find("numwords needs a terminal of 80 × ") != std::string::npos &&
            r.find("; this one is 80 × 6.") != std::string::npos)
            return true;
    return false;
}

TEST(terminal, runs_in_80_x_24_and_waits_with_its_keys_while_the_window_is_too_small) {
    tmux_session terminal(numwords, 80, 24, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu)) << row(terminal, 9);
    EXPECT_EQ(selected_item(terminal), 0);
    terminal.text("e1001");
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for_text("1001 -> one thousand, one"));
    std::vector<std::string> rows = terminal.screen();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_NE(rows[7].find("1001 -> one thousand, one"), std::string::npos) << "row 8";
    EXPECT_EQ(rows[20].find("Press ENTER to return to initial menu!"), 3u) << "row 21, column 2";
    EXPECT_EQ(rows[23].rfind("└▁", 0), 0u) << "the bottom edge on row 24: " << rows[23];
    EXPECT_EQ(rows[23].substr(rows[23].size() - 3), "┘");
    EXPECT_EQ(rows[22].rfind("▏", 0), 0u) << "row 23 is the frame's side";

    // 20 rows (kitty's default window, 71 x 20): blank rows go from between the text too.
    terminal.resize(71, 20);
    ASSERT_TRUE(terminal.wait_for([](const std::vector<std::string>& rows) {
        return rows.size() == 20 && rows[19].rfind("└▁", 0) == 0 &&
               rows[18].find("Press ENTER to return to initial menu!") == 3;
    })) << row(terminal, 19);
    EXPECT_NE(terminal.screen()[7].find("1001 -> one thousand, one"), std::string::npos);

    // Too small for the text: the message, and keys wait for the screen to show.
    terminal.resize(80, 6);
    ASSERT_TRUE(terminal.wait_for(shows_size_message)) << row(terminal, 11);
    terminal.keys("Enter"); // on the translation screen: back to the menu
    EXPECT_FALSE(terminal.wait_for(has_menu, 500)) << "a key acted on unseen";
    EXPECT_TRUE(shows_size_message(terminal.screen()));
    terminal.resize(80, 24);
    ASSERT_TRUE(terminal.wait_for(has_menu)) << "the key acted on once the screen showed";
    terminal.keys("q");
    EXPECT_EQ(terminal.status(), 0);
}

TEST(terminal, the_keypad_sends_its_own_keys_while_the_program_runs) {
    tmux_session terminal(numwords, 80, 24, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    EXPECT_EQ(terminal.pane_format("#{keypad_flag}"), "1");
    terminal.keys("KP8");
    for (int i = 0; i < 50 && selected_item(terminal) != 5; ++i)
        usleep(20000);
    EXPECT_EQ(selected_item(terminal), 5) << "the keypad's 8 is Up";
    terminal.keys("KP2 KP2 KP2");
    for (int i = 0; i < 50 && selected_item(terminal) != 2; ++i)
        usleep(20000);
    EXPECT_EQ(selected_item(terminal), 2) << "the keypad's 2 is Down";
    terminal.keys("KPEnter"); // English
    ASSERT_TRUE(terminal.wait_for_text("THE RESULT WILL BE IN ENGLISH"));
    terminal.keys("KP4 KP2");
    terminal.keys("KPEnter");
    ASSERT_TRUE(terminal.wait_for_text("42 -> fourty-two")) << "the keypad types digits";
    terminal.keys("KPEnter");
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.text("q");
    ASSERT_EQ(terminal.status(), 0);
    EXPECT_EQ(terminal.pane_format("#{keypad_flag} #{alternate_on}"), "0 0") << "given back";
}

bool echo_is_empty(const std::vector<std::string>& rows) {
    // Row 7 from column 39 (after the frame's 3-byte side glyph): nothing typed shows.
    return rows.size() >= 7 && rows[6].size() > 3 + 37 &&
           rows[6].find_first_not_of(' ', 3 + 37) == rows[6].size() - 3;
}

TEST(terminal, the_line_input_edits_as_the_dos_prompt_does) {
    tmux_session terminal(numwords, 80, 24, true_color);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.text("e");
    ASSERT_TRUE(terminal.wait_for_text("THE RESULT WILL BE IN ENGLISH"));
    terminal.text("12");
    ASSERT_TRUE(terminal.wait_for_text("12"));
    terminal.keys("Escape");
    ASSERT_TRUE(terminal.wait_for(echo_is_empty)) << "the echo erased: " << row(terminal, 7);
    terminal.text("3");
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for_text("3 -> three")) << row(terminal, 8);
    EXPECT_EQ(row(terminal, 8).find("12"), std::string::npos);

    // Tab and Ctrl with a letter are not taken; Backspace takes one character back.
    terminal.text("4");
    terminal.keys("Tab C-a");
    terminal.text("56");
    terminal.keys("BSpace Enter");
    ASSERT_TRUE(terminal.wait_for_text("45 -> fourty-five")) << row(terminal, 8);
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.text("q");
    EXPECT_EQ(terminal.status(), 0);
}

TEST(terminal, closing_the_terminal_ends_the_run_as_a_hang_up) {
    // The script survives the hang-up to record the status; the program does not see one.
    const std::string command =
        "trap true HUP; " + numwords + "; echo $? > status.tmp; mv status.tmp status; exit";
    for (const char* keys : {"", "n", "", "n", "", "n"}) {
        tmux_session terminal(command, 80, 24);
        ASSERT_TRUE(terminal.wait_for(has_menu)) << keys;
        if (keys[0] != 0) {
            terminal.text(keys);
            ASSERT_TRUE(terminal.wait_for_text("10$")) << keys;
        }
        terminal.kill_pane();
        EXPECT_EQ(terminal.status(), 129) << "on the " << (keys[0] ? "information screen" : "menu");
    }
}

TEST(terminal, signals_ignored_at_the_start_stay_ignored) {
    tmux_session terminal("trap '' INT HUP QUIT; " + with_pid(numwords), 80, 24);
    ASSERT_TRUE(terminal.wait_for(has_menu));
    for (const char* signal : {"INT", "HUP", "QUIT"})
        system(("kill -" + std::string(signal) + " $(cat " + terminal.path("pid") + ")").c_str());
    terminal.keys("C-c");
    terminal.text("q");
    EXPECT_EQ(terminal.status(), 0) << "ended by Quit, not by a signal";
}

// An interactive shell in the terminal, as a user has: the program runs as its foreground job.
struct shell_session : tmux_session {
    shell_session()
        : tmux_session("exec bash --norc --noprofile -i", 80, 30,
                       {"PS1='$ '", "HISTFILE=/dev/null"}) {}
    // Types `command` at the prompt; its exit status goes to the status file.
    void run(const std::string& command) {
        text(command + "; echo $? > status.tmp; mv status.tmp status");
        keys("Enter");
    }
};

TEST(terminal, signals_end_the_run_with_the_terminal_given_back) {
    struct case_ {
        const char* keys; // sent to the terminal, or empty to send the signal with kill
        const char* signal;
        int status;
    } cases[] = {
        {"C-c", "", 130},
        {"", "TERM", 143},
        {"", "HUP", 129},
    };
    for (const case_& c : cases) {
        shell_session terminal;
        ASSERT_TRUE(terminal.wait_for_text("$")) << c.status;
        terminal.run(with_pid(numwords));
        ASSERT_TRUE(terminal.wait_for(has_menu)) << c.status;
        if (c.keys[0] != 0)
            terminal.keys(c.keys);
        else
            system(("kill -" + std::string(c.signal) + " $(cat " + terminal.path("pid") + ")")
                       .c_str());
        EXPECT_EQ(terminal.status(), c.status);
        ASSERT_TRUE(terminal.wait_for_text("before-the-program")) << c.status;
        EXPECT_EQ(terminal.pane_format("#{alternate_on} #{cursor_flag}"), "0 1") << c.status;
    }
}

TEST(terminal, ctrl_z_suspends_with_the_terminal_given_back_and_resumes_redrawn) {
    shell_session terminal;
    ASSERT_TRUE(terminal.wait_for_text("$"));
    // Typed alone: a job that stops lets the rest of its command line run.
    terminal.text("stty -g > stty.before; " + numwords);
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for(has_menu));
    terminal.keys("C-z");
    ASSERT_TRUE(terminal.wait_for_text("Stopped"));
    EXPECT_EQ(terminal.pane_format("#{alternate_on} #{cursor_flag}"), "0 1");
    terminal.text("stty -g > stty.stopped; fg");
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for(has_menu)) << "drawn again";
    terminal.text("q");
    ASSERT_TRUE(terminal.wait_for_text("Stopped")); // the shell's screen is back
    terminal.run("(exit $?)");                      // the status of fg: the program's own
    EXPECT_EQ(terminal.status(), 0);
    FILE* before = fopen(terminal.path("stty.before").c_str(), "r");
    FILE* stopped = fopen(terminal.path("stty.stopped").c_str(), "r");
    ASSERT_TRUE(before && stopped);
    char line_before[512] = {}, line_stopped[512] = {};
    EXPECT_NE(fgets(line_before, sizeof(line_before), before), nullptr);
    EXPECT_NE(fgets(line_stopped, sizeof(line_stopped), stopped), nullptr);
    fclose(before);
    fclose(stopped);
    EXPECT_STREQ(line_stopped, line_before) << "the modes while stopped";
}

// Standard input and output not terminals.
std::string run_piped(const std::string& input, int& status) {
    std::string command = "printf " + shell_quoted(input) + " | " + numwords;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::vector<std::string> screens_of(const std::string& out) {
    std::vector<std::string> screens;
    size_t start = 0;
    for (size_t end; (end = out.find("\f\n", start)) != std::string::npos; start = end + 2)
        screens.push_back(out.substr(start, end - start));
    return screens;
}

TEST(terminal, a_pipe_gives_text_screens_at_every_wait) {
    int status = -1;
    std::string out = run_piped("e1001\n\nq", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no escape sequence";
    std::vector<std::string> screens = screens_of(out);
    ASSERT_EQ(screens.size(), 8u) << out;
    EXPECT_NE(screens[0].find("│ Quit     │"), std::string::npos);
    EXPECT_NE(screens[1].find("   THE RESULT WILL BE IN ENGLISH\n"), std::string::npos);
    // The echo of the line typed from column 39, then the result centred on row 8.
    EXPECT_NE(screens[5].find("\n                                      1001\n"), std::string::npos)
        << screens[5];
    EXPECT_NE(screens[6].find("\n                           1001 -> one thousand, one\n"),
              std::string::npos)
        << screens[6];
    EXPECT_NE(screens[7].find("│ English  │"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 2), "\f\n");
    for (const std::string& s : screens)
        EXPECT_EQ(s.find(" \n"), std::string::npos) << "trailing blanks are cut";
}

// What the README and the manual page say of a line that is not a number in range: the line as
// typed and no words, 0 for a number too large, the digits before other characters.
TEST(terminal, a_line_that_is_not_a_number_in_range_gets_no_words) {
    int status = -1;
    std::string out = run_piped("eabc\n2147483648\n12abc\n-5\n", status);
    EXPECT_EQ(status, 0);
    for (const char* shown : {" abc ->\n", " 0 ->\n", " 12abc -> twelve\n", " -5 ->\n"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown;
}

TEST(terminal, the_screen_at_the_end_of_a_piped_input_shows_what_the_last_keys_did) {
    struct case_ {
        const char* input;
        const char* last_shows;
    } cases[] = {
        {"e12", "12 -> twelve"},          // a last line without a line end
        {"e12\n", "12 -> twelve"},        // with one
        {"n", "you could send 10$"},      // the input ends on the information screen
        {"e12\n7", "7 -> seven"},         // the line after a result
        {"fff", "THE RESULT WILL BE IN"}, // keys that end on the translation screen
    };
    for (const case_& c : cases) {
        int status = -1;
        std::vector<std::string> screens = screens_of(run_piped(c.input, status));
        EXPECT_EQ(status, 0) << c.input;
        ASSERT_FALSE(screens.empty()) << c.input;
        EXPECT_NE(screens.back().find(c.last_shows), std::string::npos) << c.input << ":\n"
                                                                        << screens.back();
    }
}

// Keys piped in: the information screen's text is written even when the next key is waiting
// already; Escape right before a byte is Alt with it, and ESC [ 2 7 u is the Escape key
// (which clears the line) whatever follows it and whenever it comes.
TEST(terminal, piped_keys_show_every_screen_and_press_escape_one_way) {
    struct case_ {
        const char* input;
        const char* shown;
    } cases[] = {
        {"nq", "you could send 10$"},
        {"e12\x1b[27u3\n", "3 -> three"},
        {"e12\x1b"
         "3\n",
         "12 -> twelve"}, // Alt+3 types nothing
    };
    for (const case_& c : cases) {
        int status = -1;
        std::string out = run_piped(c.input, status);
        EXPECT_EQ(status, 0) << c.input;
        EXPECT_NE(out.find(c.shown), std::string::npos) << c.input << ":\n" << out;
    }
}

// Output to a terminal that cannot place the cursor: text screens as for a pipe.
TEST(terminal, a_dumb_terminal_gets_text_screens) {
    struct case_ {
        const char* environment;
        bool escapes;
    } cases[] = {
        {"TERM=dumb", false},
        {"-u TERM", false},
        {"TERM=", false},
        {"TERM=xterm", true},
    };
    for (const case_& c : cases) {
        // script gives the program a terminal for its output; its input stays a pipe.
        std::string out = run_command(
            "script -qec " +
            shell_quoted("printf e7 | env " + std::string(c.environment) + " " + numwords) +
            " /dev/null");
        EXPECT_EQ(out.find('\x1b') != std::string::npos, c.escapes) << c.environment;
        if (!c.escapes) {
            EXPECT_NE(out.find("7 -> seven"), std::string::npos) << c.environment << "\n" << out;
        }
    }
}

TEST(terminal, the_end_of_a_piped_input_ends_the_run_with_status_0) {
    for (const char* input : {"", "e12", "n", "\x1b"}) {
        int status = -1;
        run_piped(input, status);
        EXPECT_EQ(status, 0) << input;
    }
}

} // namespace
