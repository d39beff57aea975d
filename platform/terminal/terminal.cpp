// Terminal modes, the alternate screen and the signals that end, stop or resize the run.
#include "platform/terminal/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

// Written by the signal handler and read by take_signals, hence the type that a handler may set.
volatile sig_atomic_t stop_signal = 0;
volatile sig_atomic_t suspend_signal = 0;
volatile sig_atomic_t resize_signal = 0;
// The handler writes to the second end and the front end polls the first; -1 means no pipe, and
// poll passes over a negative descriptor.
int wake_pipe[2] = {-1, -1};

// The first stop signal is kept: SIGTERM after SIGINT still exits as SIGINT. errno is put back
// because the handler may run between a failed call and the code that reads its errno.
void record_signal(int number) {
    int saved_errno = errno;
    if (number == SIGTSTP)
        suspend_signal = 1;
    else if (number == SIGWINCH)
        resize_signal = 1;
    else if (stop_signal == 0)
        stop_signal = number;
    if (wake_pipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(wake_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};
struct sigaction previous_actions[sizeof(handled_signals) / sizeof(handled_signals[0])];

constexpr char enter_screen[] = "\x1b[?1049h\x1b[?25l";
constexpr char leave_screen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

} // namespace

// A short write goes on from where it ended. An error other than EINTR or EAGAIN throws, and the
// constructor ignores SIGPIPE so that a closed pipe gets that far.
void write_all(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw program_exit{1};
        }
        bytes += n;
        length -= size_t(n);
    }
}

terminal_session::terminal_session(bool input_is_terminal, bool output_is_terminal)
    : input_terminal_(input_is_terminal), output_terminal_(output_is_terminal) {
    if (pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            // Both ends must not block: a full pipe would otherwise hang the handler, and an empty
            // one the draining loop in take_signals.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action {};
    action.sa_handler = record_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a wait in poll ends at once
    // The pipe is made first, so the handlers find it ready from their first signal.
    for (size_t i = 0; i < sizeof(handled_signals) / sizeof(handled_signals[0]); ++i)
        sigaction(handled_signals[i], &action, &previous_actions[i]);
    signal(SIGPIPE, SIG_IGN); // a closed output is an error of write, not a death
}

terminal_session::~terminal_session() {
    leave();
    // The old actions come back before the pipe closes, so the handler cannot write to a closed
    // descriptor.
    for (size_t i = 0; i < sizeof(handled_signals) / sizeof(handled_signals[0]); ++i)
        sigaction(handled_signals[i], &previous_actions[i], nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void terminal_session::enter() {
    if (input_terminal_ && !raw_) {
        // Read only once, so entering again after a suspend keeps the settings first found as the
        // ones to restore.
        if (!saved_valid_ && tcgetattr(input_fd, &saved_) == 0)
            saved_valid_ = true;
        if (saved_valid_) {
            struct termios raw = saved_;
            raw.c_iflag &= tcflag_t(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON));
            raw.c_cflag |= CS8;
            raw.c_lflag &= tcflag_t(~(ECHO | ICANON | IEXTEN)); // ISIG stays: Ctrl+C, Ctrl+Z
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            raw_ = tcsetattr(input_fd, TCSANOW, &raw) == 0;
        }
    }
    if (output_terminal_ && !screen_) {
        // Set before the write, so that leave still restores the screen if the write throws
        // partway.
        screen_ = true;
        write_all(output_fd, enter_screen, sizeof(enter_screen) - 1);
    }
}

void terminal_session::leave() {
    // In the reverse order of enter.
    if (screen_) {
        screen_ = false;
        // leave also runs in the destructor, where an exception that got out would terminate the
        // program.
        try {
            write_all(output_fd, leave_screen, sizeof(leave_screen) - 1);
        } catch (const program_exit&) {
            // The terminal has gone; there is nothing left to give back.
        }
    }
    if (raw_) {
        raw_ = false;
        tcsetattr(input_fd, TCSANOW, &saved_);
    }
}

// Our handler would only record SIGTSTP, so the default action is put in place for the raise and
// ours is put back on waking. The terminal is given up first, so the shell gets it in its usual
// state.
void terminal_session::suspend() {
    leave();
    struct sigaction stop {
    }, ours{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    raise(SIGTSTP); // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
    enter();
}

terminal_size terminal_session::size() const {
    struct winsize w {};
    // A terminal may report 0 rows or columns; that, like no terminal at all, gives 25 by 80.
    if (output_terminal_ && ioctl(output_fd, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
        return terminal_size{w.ws_row, w.ws_col};
    return terminal_size{25, 80};
}

recorded_signals terminal_session::take_signals() {
    char drain[64];
    // Drained before the flags are read, so a signal that comes after the draining leaves a byte
    // that wakes the next poll.
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], drain, sizeof(drain)) > 0) {
    }
    // stop_signal is not cleared below: once a stop has come, later calls report it too.
    recorded_signals s{int(stop_signal), suspend_signal != 0, resize_signal != 0};
    suspend_signal = 0;
    resize_signal = 0;
    return s;
}

int terminal_session::signal_descriptor() const {
    return wake_pipe[0];
}
