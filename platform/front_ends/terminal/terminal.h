// The terminal the program runs in: raw keys, the alternate screen, signals, and giving all
// of it back as it was found.
#pragma once

#include <signal.h>
#include <stddef.h>
#include <termios.h>

#include "platform/front_ends/terminal/renderer.h"

// Signals are only recorded here; the loop asks for them and acts.
struct recorded_signals {
    int stop;     // SIGINT, SIGTERM, SIGHUP or SIGQUIT, or 0
    bool suspend; // SIGTSTP
    bool resize;  // SIGWINCH
};

class terminal_session {
public:
    // Installs the signal handlers, leaving alone a signal that was ignored when the program
    // started; changes nothing on the terminal yet.
    terminal_session(bool input_is_terminal, bool output_is_terminal);
    ~terminal_session();
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

    // Raw keys (signals still come from Ctrl+C and Ctrl+Z), the alternate screen, no cursor,
    // the keypad sending its own sequences. Returns false, with errno set, when the screen
    // could not be written.
    bool enter();
    // Everything back as it was before enter; safe to call twice, and from the terminate
    // handler.
    void leave();
    // Ctrl+Z: gives the terminal back, stops until continued, and takes it again.
    bool suspend();

    bool input_is_terminal() const { return input_terminal_; }
    bool output_is_terminal() const { return output_terminal_; }
    terminal_size size() const;
    // The window's size in pixels, as the terminal gives it (0 x 0 when it does not).
    void window_pixels(int& width, int& height) const;
    // Whether SIGPIPE was left alone when the program started, so that a reader that goes
    // away ends the run quietly, as it ends any program (where it was ignored, a write into a
    // closed pipe is a failure to report). The session itself ignores SIGPIPE while it lasts.
    bool closed_pipe_ends_quietly() const { return pipe_ends_quietly_; }
    // Bytes that leave writes first, from now on (what removes images); null for none.
    void remove_on_leave(const char* bytes) { remove_on_leave_ = bytes; }
    // How the terminal had the keypad (application mode) and the cursor (shown) before enter,
    // as far as it said: leave gives them back so. Unsaid, the keypad is left numeric and the
    // cursor shown.
    void found_modes(bool keypad_application, bool cursor_hidden) {
        keypad_application_ = keypad_application;
        cursor_hidden_ = cursor_hidden;
    }

    // The signals that came since the last call (a stop signal stays recorded).
    recorded_signals take_signals();
    // Whether a signal came that take_signals has not yet given.
    bool signals_waiting() const;
    // A descriptor that becomes readable when a signal comes, for poll; drain it when it is.
    int signal_descriptor() const;
    void drain_signal_descriptor();

    // Writes all of `length` bytes to descriptor `fd`, waiting with poll while it takes no
    // more. Returns false with errno set when the descriptor fails, or with errno EINTR when
    // a signal that ends the run comes while it waits.
    bool write_all(int fd, const char* bytes, size_t length);

private:
    bool input_terminal_;
    bool output_terminal_;
    bool raw_ = false;
    bool screen_ = false;
    bool saved_valid_ = false;
    bool pipe_ends_quietly_ = true;
    struct sigaction previous_pipe_action_ {};
    const char* remove_on_leave_ = nullptr;
    bool keypad_application_ = false;
    bool cursor_hidden_ = false;
    struct termios saved_ {};
};

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, before anything else opens
// a descriptor that would take its place. Input so opened reads as ended; output so opened is
// read-only, so writing to a closed output still fails as it should.
void hold_standard_descriptors();

// Whether the terminal named by TERM can draw the screen: not when TERM is unset, empty or
// "dumb", which have no cursor addressing.
bool term_can_draw(const char* term);
