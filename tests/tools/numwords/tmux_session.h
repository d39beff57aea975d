// A detached tmux server of the test's own, to run a program in a terminal of a chosen size,
// type at it and read its screen back.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Asks `condition` every 20 ms for up to `timeout_ms` until it holds; returns whether it did.
bool wait_until(const std::function<bool()>& condition, int timeout_ms = 5000);

class tmux_session {
public:
    // Starts `command` through sh in a window of columns x rows, with `environment` lines
    // (NAME=value) set for it.
    tmux_session(const std::string& command, int columns, int rows,
                 const std::vector<std::string>& environment = {});
    ~tmux_session();
    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    // Keys as tmux's send-keys names them ("Enter", "Up", "C-c"), or literal text.
    void keys(const std::string& names);
    void text(const std::string& literal);
    void resize(int columns, int rows);
    // Closes the terminal under the program, as closing its window does.
    void kill_pane();

    // The screen as text rows (UTF-8, trailing blanks cut); with_styles keeps SGR sequences.
    std::vector<std::string> screen(bool with_styles = false) const;
    // Waits up to `timeout_ms` until `wanted` holds for the screen; returns whether it did.
    bool wait_for(const std::function<bool(const std::vector<std::string>&)>& wanted,
                  int timeout_ms = 5000) const;
    bool wait_for_text(const std::string& text, int timeout_ms = 5000) const;
    // A tmux format of the pane, such as "#{alternate_on}".
    std::string pane_format(const std::string& format) const;
    // The exit status the command left in its status file, or -1 while it runs.
    int status(int timeout_ms = 5000) const;
    // A file the command may write, in the session's own folder.
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string tmux(const std::string& arguments) const;

    std::string socket_;
    std::string folder_;
};
