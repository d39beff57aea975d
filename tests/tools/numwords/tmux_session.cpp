/*
 * Runs a command inside a tmux server of its own, types keys into it and reads its screen back as
 * rows of text. The constructor writes a shell script into a folder and starts it in a detached
 * session, and the destructor ends both server and folder. Keys, resizes and captures go through
 * tmux(), which builds one shell command per request. The program draws in its own time, so the
 * waiting methods poll the screen, and status() polls a file that the script leaves behind.
 */
#include "tests/tools/numwords/tmux_session.h"

#include "tests/support/shell_command.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

tmux_session::tmux_session(const std::string& command, int columns, int rows,
                           const std::vector<std::string>& environment) {
    char folder[] = "/tmp/numwords-tmux-XXXXXX";
    folder_ = mkdtemp(folder) != nullptr ? folder : "/tmp";
    socket_ = folder_ + "/socket";
    std::ofstream script(path("run.sh"));
    script << "cd " << shell_quoted(folder_) << "\n";
    // Lines are written unquoted: a value with blanks must bring its own shell quotes, as PS1='$ '
    // does.
    for (const std::string& line : environment)
        script << "export " << line << "\n";
    // The rename makes the status appear whole, so a poll cannot read a half-written file. The
    // final sleep keeps the pane open, so its screen can still be read after the command ends.
    script << "stty -g > stty.before\n"
           << "echo before-the-program\n"
           << command << "\n"
           << "echo $? > status.tmp && mv status.tmp status\n"
           << "stty -g > stty.after\n"
           << "exec sleep 600\n";
    script.close();
    // Quoted twice: once for the shell that runs tmux, once for the shell that tmux starts.
    tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " " + shell_quoted("sh " + shell_quoted(path("run.sh"))));
}

tmux_session::~tmux_session() {
    tmux("kill-server");
    run_command("rm -rf " + shell_quoted(folder_));
}

std::string tmux_session::tmux(const std::string& arguments) const {
    return run_command("tmux -S " + shell_quoted(socket_) + " " + arguments + " 2>&1");
}

// The names stay unquoted so that "Down Down" reaches tmux as two keys.
void tmux_session::keys(const std::string& names) {
    tmux("send-keys " + names);
}

void tmux_session::text(const std::string& literal) {
    // With -l, "Enter" is typed as five letters, not pressed as a key.
    tmux("send-keys -l " + shell_quoted(literal));
}

void tmux_session::resize(int columns, int rows) {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void tmux_session::kill_pane() {
    tmux("kill-pane");
}

std::vector<std::string> tmux_session::screen(bool with_styles) const {
    std::string text = tmux(std::string("capture-pane -p") + (with_styles ? " -e" : ""));
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    return rows;
}

bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Tested before the clock, so a timeout of 0 still gets one try.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool tmux_session::wait_for(const std::function<bool(const std::vector<std::string>&)>& wanted,
                            int timeout_ms) const {
    return wait_until([&] { return wanted(screen()); }, timeout_ms);
}

bool tmux_session::wait_for_text(const std::string& text, int timeout_ms) const {
    return wait_for(
        [&](const std::vector<std::string>& rows) {
            // Text that wraps onto a second row is not found.
            for (const std::string& row : rows)
                if (row.find(text) != std::string::npos)
                    return true;
            return false;
        },
        timeout_ms);
}

std::string tmux_session::pane_format(const std::string& format) const {
    std::string out = tmux("display-message -p " + shell_quoted(format));
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

int tmux_session::status(int timeout_ms) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        std::ifstream file(path("status"));
        int value;
        // A file that is absent or still empty fails to give a number, and the loop tries again
        // until the time is up, then gives -1.
        if (file >> value)
            return value;
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
