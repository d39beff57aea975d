// numwords on a pseudo-terminal that plays a terminal's part in the graphics query: the
// replies it gives decide whether the graphics screens come as a sixel picture, and the menu
// stays characters either way.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

const std::string numwords = NUMWORDS_PATH;

// numwords on a pseudo-terminal of 80 x 30 cells and (by default) 800 x 600 pixels.
class pty_terminal {
public:
    explicit pty_terminal(const char* graphics_setting, unsigned short width = 800,
                          unsigned short height = 600) {
        struct winsize size {};
        size.ws_row = 30, size.ws_col = 80, size.ws_xpixel = width, size.ws_ypixel = height;
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm", 1);
            setenv("COLORTERM", "truecolor", 1);
            if (graphics_setting != nullptr)
                setenv("NUMWORDS_GRAPHICS", graphics_setting, 1);
            else
                unsetenv("NUMWORDS_GRAPHICS");
            execl(numwords.c_str(), numwords.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~pty_terminal() {
        if (pid_ > 0 && status_ == -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    bool started() const { return pid_ > 0; }
    void signal(int number) { kill(pid_, number); }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Reads until `wanted` is among the bytes read since the last call, or 5 s have passed;
    // returns all those bytes.
    std::string read_until(const std::string& wanted) {
        int64_t end = now_ms() + 5000;
        while (unread_.find(wanted) == std::string::npos && now_ms() < end) {
            struct pollfd p = {fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char bytes[65536];
            ssize_t n = read(fd_, bytes, sizeof(bytes));
            if (n <= 0)
                break;
            unread_.append(bytes, size_t(n));
        }
        size_t at = unread_.find(wanted);
        size_t cut = at == std::string::npos ? unread_.size() : at + wanted.size();
        std::string got = unread_.substr(0, cut);
        unread_.erase(0, cut);
        return got;
    }
    int status() {
        int64_t end = now_ms() + 5000;
        int raw = 0;
        while (now_ms() < end) {
            read_until("\x01"); // keeps the output flowing
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                return status_;
            }
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = -1;
    std::string unread_;
};

const char query_end[] = "\x1b[c";
const char menu_text[] = "uit     "; // "Quit" after its hotkey's colour
const char leave_screen[] = "\x1b[?1049l";

TEST(numwords_graphics, the_terminal_s_replies_decide_the_translation_screen_s_form) {
    struct case_ {
        const char* name;
        const char* setting; // NUMWORDS_GRAPHICS
        const char* reply;   // to the query, with a key typed before it
        bool asked;
        const char* picture; // the sixel's start, or null for characters
        unsigned short width = 800, height = 600;
    } cases[] = {
        // The window's 800 x 600 pixels hold 640 x 480 at 1 : 1, a row left free.
        {"sixel", nullptr, "\x1b[?63;1;2;4;6;9;15;22c", true, "\x1bPq\"1;1;640;480"},
        {"sixel and a cell size", nullptr, "\x1b[6;20;10t\x1b[?62;4c", true, "\x1bPq\"1;1;640;480"},
        // 2000 x 1200 pixels would hold 2 : 1, but xterm takes at most 1000 x 1000: 1 : 1, in
        // whole cells of 25 x 40.
        {"sixel up to xterm's largest picture", nullptr,
         "\x1b[?63;4c\x1b[?2;0;1000;1000S\x1b[?63;4c", true, "\x1bPq\"1;1;650;480", 2000, 1200},
        // No pixels and no cell size: no guess, characters.
        {"sixel, no size in pixels", nullptr, "\x1b[?62;4c", true, nullptr, 0, 0},
        {"no sixel", nullptr, "\x1b[?62;22c", true, nullptr},
        {"turned off", "off", "", false, nullptr},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(c.setting, c.width, c.height);
        ASSERT_TRUE(terminal.started());
        std::string start = terminal.read_until(menu_text);
        EXPECT_EQ(start.find(query_end) != std::string::npos, c.asked);
        // 'e' typed before the reply must still pick English.
        terminal.send(std::string("e") + c.reply);
        std::string shown = terminal.read_until(c.picture ? "\x1b\\" : "ENGLISH");
        if (c.picture) {
            EXPECT_NE(shown.find(c.picture), std::string::npos) << shown.size();
        } else {
            EXPECT_EQ(shown.find("\x1bPq"), std::string::npos);
            EXPECT_NE(shown.find("ENGLISH"), std::string::npos);
        }
        // An empty line goes back to the menu, in characters.
        terminal.send("\r");
        std::string menu = terminal.read_until(menu_text);
        EXPECT_NE(menu.find(menu_text), std::string::npos);
        EXPECT_EQ(menu.find("\x1bPq"), std::string::npos);
        terminal.send("q");
        std::string last = terminal.read_until(leave_screen);
        EXPECT_NE(last.find(leave_screen), std::string::npos);
        EXPECT_EQ(terminal.status(), 0);
    }
}

// The terminals' answers, in rounds as numwords asks, then bytes that come late (replies to
// questions of before, whole or in pieces): none of them is ever a key, so 'e' typed after
// them picks English (each window here gets characters, whose text shows which language was
// picked); a kitty query goes only to a terminal that names itself as kitty; a size no
// window has gives characters, never an abort.
TEST(numwords_graphics, replies_of_any_timing_or_shape_are_never_keys) {
    const char kitty_query[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    struct case_ {
        const char* name;
        unsigned short width, height; // the window's pixels, as the pty gives them
        std::vector<std::string> rounds;
        std::vector<std::string> late; // each after a pause of 150 ms
        bool kitty_asked;
    } cases[] = {
        {"kitty in a window too small for 640 x 480, its reply repeated late",
         400,
         300,
         {"\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c"},
         {"\x1b_Gi=31;OK\x1b\\", "\x1b_Gi=31;", "OK\x1b\\"},
         true},
        {"tmux: no kitty query",
         800,
         600,
         {"\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c"},
         {"\x1b[?1;2c", "\x1b[6;", "20;10t"},
         false},
        {"a reply long and unterminated",
         800,
         600,
         {"\x1b[?62c"},
         {"\x1b_G" + std::string(3000, 'A'), std::string(3000, 'A'), "\x1b\\"},
         false},
        {"a cell of 500 x 1000",
         0,
         0,
         {"\x1bP>|foot(1.13.1)\x1b\\\x1b[?62;4;22c", "\x1b[6;1000;500t\x1b[?62;4;22c"},
         {},
         false},
        {"a window of 65535 x 65535", 65535, 65535, {"\x1b[?62;4;22c"}, {}, false},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(nullptr, c.width, c.height);
        ASSERT_TRUE(terminal.started());
        std::string asked = terminal.read_until(menu_text);
        for (size_t round = 0; round < c.rounds.size(); ++round) {
            if (round > 0)
                asked += terminal.read_until(query_end);
            terminal.send(c.rounds[round]);
        }
        for (const std::string& late : c.late) {
            usleep(150000);
            terminal.send(late);
        }
        EXPECT_EQ(asked.find(kitty_query) != std::string::npos, c.kitty_asked);
        terminal.send("e");
        std::string shown = terminal.read_until("ENGLISH");
        EXPECT_NE(shown.find("ENGLISH"), std::string::npos);
        EXPECT_EQ(shown.find("\x1bPq"), std::string::npos);
        EXPECT_EQ(shown.find("\x1b_Ga=T"), std::string::npos);
        terminal.send("\r");
        EXPECT_NE(terminal.read_until(menu_text).find(menu_text), std::string::npos);
        terminal.send("q");
        EXPECT_NE(terminal.read_until(leave_screen).find(leave_screen), std::string::npos);
        EXPECT_EQ(terminal.status(), 0);
    }
}

// Replies as some terminals send them: in 8-bit C1 controls, or C1 as UTF-8 characters;
// trickling a byte every 100 ms, or with a pause inside; and a string begun and never ended,
// with keys typed after it at a person's pace. None of it is a key and no key is lost: 'e'
// then picks English and 7 Enter shows "7 ->".
TEST(numwords_graphics, replies_in_every_form_and_pace_are_never_keys_and_keys_are_kept) {
    struct piece {
        std::string bytes;
        int pause_ms; // after each byte (pace) or after the piece
        bool each_byte;
    };
    struct case_ {
        const char* name;
        std::vector<piece> replies; // to the first questions
        std::string typed;          // after the menu, a byte every 300 ms
    } cases[] = {
        {"8-bit C1", {{"\x90>|XTerm(379)\x9c\x9b?63;1;2;4;6c", 0, false}}, "e7\r"},
        {"C1 in UTF-8", {{"\xc2\x90>|XTerm(379)\xc2\x9c\xc2\x9b?63;1;2;4;6c", 0, false}}, "e7\r"},
        {"a byte every 100 ms", {{"\x1bP>|XTerm(379)\x1b\\\x1b[?62;22c", 100, true}}, "e7\r"},
        {"a pause of 1.5 s inside",
         {{"\x1bP>|X", 1500, false}, {"Term(379)\x1b\\\x1b[?62;22c", 0, false}},
         "e7\r"},
        {"a pause after the Escape",
         {{"\x1b", 200, false}, {"P>|XTerm(379)\x1b\\\x1b[?62;22c", 0, false}},
         "e7\r"},
        {"a string that never ends, keys after it",
         {{"\x1bP>|XTerm(379)\x1b\\\x1b[?62;22c", 0, false}},
         "\x1bP1e7\r"},
        {"an OSC that never ends, keys after it", {{"\x1b[?62;22c", 0, false}}, "\x1b]0;e7\r"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(nullptr, 0, 0); // no pixels: characters, whose text shows all
        ASSERT_TRUE(terminal.started());
        terminal.read_until(query_end);
        for (const piece& p : c.replies) {
            for (size_t i = 0; i < p.bytes.size(); ++i) {
                if (!p.each_byte) {
                    terminal.send(p.bytes);
                    break;
                }
                terminal.send(p.bytes.substr(i, 1));
                usleep(useconds_t(p.pause_ms) * 1000);
            }
            if (!p.each_byte)
                usleep(useconds_t(p.pause_ms) * 1000);
        }
        EXPECT_NE(terminal.read_until(menu_text).find(menu_text), std::string::npos);
        usleep(1200000); // the second round of questions, if any, is over
        size_t opening = c.typed.find_first_not_of("\x1bP1]0;");
        terminal.send(c.typed.substr(0, opening));
        for (char key : c.typed.substr(opening)) {
            usleep(300000);
            terminal.send(std::string(1, key));
        }
        std::string shown = terminal.read_until("7 ->");
        EXPECT_NE(shown.find("ENGLISH"), std::string::npos);
        EXPECT_NE(shown.find("7 ->"), std::string::npos);
        terminal.send("\r");
        EXPECT_NE(terminal.read_until(menu_text).find(menu_text), std::string::npos);
        terminal.send("q");
        EXPECT_NE(terminal.read_until(leave_screen).find(leave_screen), std::string::npos);
        EXPECT_EQ(terminal.status(), 0);
    }
}

// The keypad's mode and the cursor's visibility go back to what the terminal said they were
// (DECRQM), on every way out; unsaid, the keypad is left numeric and the cursor shown.
TEST(numwords_graphics, the_keypad_and_the_cursor_are_given_back_as_found) {
    struct case_ {
        const char* name;
        const char* modes; // the answers to DECRQM
        int stop;          // the signal that ends the run, or 0 for Quit
        const char* left;  // how the run leaves the terminal
    } cases[] = {
        {"application keypad, cursor hidden, Quit", "\x1b[?66;1$y\x1b[?25;2$y", 0,
         "\x1b[?25l\x1b=\x1b[?1036r\x1b[?1049l"},
        {"the same, SIGTERM", "\x1b[?66;1$y\x1b[?25;2$y", SIGTERM,
         "\x1b[?25l\x1b=\x1b[?1036r\x1b[?1049l"},
        {"the same, SIGHUP", "\x1b[?66;1$y\x1b[?25;2$y", SIGHUP,
         "\x1b[?25l\x1b=\x1b[?1036r\x1b[?1049l"},
        {"numeric keypad, cursor shown", "\x1b[?66;2$y\x1b[?25;1$y", 0,
         "\x1b[?25h\x1b>\x1b[?1036r\x1b[?1049l"},
        {"no answer", "", SIGINT, "\x1b[?25h\x1b>\x1b[?1036r\x1b[?1049l"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(nullptr, 0, 0);
        ASSERT_TRUE(terminal.started());
        std::string asked = terminal.read_until(query_end);
        EXPECT_NE(asked.find("\x1b[?66$p\x1b[?25$p"), std::string::npos);
        terminal.send(std::string(c.modes) + "\x1b[?62;22c");
        EXPECT_NE(terminal.read_until(menu_text).find(menu_text), std::string::npos);
        usleep(100000);
        if (c.stop == 0)
            terminal.send("q");
        else
            terminal.signal(c.stop);
        std::string last = terminal.read_until(leave_screen);
        EXPECT_NE(last.find(c.left), std::string::npos) << testing::PrintToString(last);
        EXPECT_EQ(terminal.status(), c.stop == 0 ? 0 : 128 + c.stop);
    }
}

} // namespace
