// The terminal the program runs in: raw keys, the alternate screen, signals, and giving all
// of it back as it was found.
#pragma once

#include <termios.h>

#include "platform/terminal/renderer.h"

// Ends the run with an exit status from wherever the loop notices the reason (a signal).
struct program_exit {
    int status;
};

// Signals are only recorded here; the loop asks for them and acts.
struct recorded_signals {
    int stop;     // SIGINT, SIGTERM, SIGHUP or SIGQUIT, or 0
    bool suspend; // SIGTSTP
    bool resize;  // SIGWINCH
};

class terminal_session {
public:
    // Installs the signal handlers; changes nothing on the terminal yet.
    terminal_session(bool input_is_terminal, bool output_is_terminal);
    ~terminal_session();
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    // Raw keys (signals still come from Ctrl+C and Ctrl+Z), the alternate screen, no cursor.
    void enter();
    // Everything back as it was before enter; safe to call twice.
    void leave();
    // Ctrl+Z: gives the terminal back, stops until continued, and takes it again.
    void suspend();

    bool input_is_terminal() const { return input_terminal_; }
    bool output_is_terminal() const { return output_terminal_; }
    terminal_size size() const;

    // The signals that came since the last call.
    recorded_signals take_signals();
    // A descriptor that becomes readable when a signal comes, for poll.
    int signal_descriptor() const;

private:
    bool input_terminal_;
    bool output_terminal_;
    bool raw_ = false;
    bool screen_ = false;
    bool saved_valid_ = false;
    struct termios saved_ {};
};

// Writes all of `length` bytes to descriptor `fd`; throws program_exit with status 1 when the
// descriptor is gone.
void write_all(int fd, const char* bytes, size_t length);
