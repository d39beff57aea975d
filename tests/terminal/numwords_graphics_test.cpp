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

#include "tests/support/run_program.h"

namespace {

const std::string numwords = NUMWORDS_PATH;

// numwords on a pseudo-terminal of 80 x 30 cells and 800 x 600 pixels.
class pty_terminal {
public:
    explicit pty_terminal(const char* graphics_setting) {
        struct winsize size {};
        size.ws_row = 30, size.ws_col = 80, size.ws_xpixel = 800, size.ws_ypixel = 600;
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
        bool asked, picture;
    } cases[] = {
        {"sixel", nullptr, "\x1b[?63;1;2;4;6;9;15;22c", true, true},
        {"sixel and a cell size", nullptr, "\x1b[6;20;10t\x1b[?62;4c", true, true},
        {"no sixel", nullptr, "\x1b[?62;22c", true, false},
        {"turned off", "off", "", false, false},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(c.setting);
        ASSERT_TRUE(terminal.started());
        std::string start = terminal.read_until(menu_text);
        EXPECT_EQ(start.find(query_end) != std::string::npos, c.asked);
        // 'e' typed before the reply must still pick English.
        terminal.send(std::string("e") + c.reply);
        std::string shown = terminal.read_until(c.picture ? "\x1b\\" : "ENGLISH");
        if (c.picture) {
            // The window's 800 x 600 pixels hold 640 x 480 at 1 : 1, a row left free.
            EXPECT_NE(shown.find("\x1bPq\"1;1;640;480"), std::string::npos) << shown.size();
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

} // namespace
