// Terminal modes, the alternate screen and the signals that end, stop or resize the run.
#include "platform/front_ends/terminal/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

volatile sig_atomic_t stop_signal = 0;
volatile sig_atomic_t stop_count = 0; // every stop signal, so a wait can tell a new one came
volatile sig_atomic_t suspend_signal = 0;
volatile sig_atomic_t resize_signal = 0;
int wake_pipe[2] = {-1, -1};

void record_signal(int number) {
    int saved_errno = errno;
    if (number == SIGTSTP) {
        suspend_signal = 1;
    } else if (number == SIGWINCH) {
        resize_signal = 1;
    } else {
        if (stop_signal == 0)
            stop_signal = number;
        stop_count = stop_count + 1;
    }
    if (wake_pipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(wake_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};
constexpr size_t handled_count = sizeof(handled_signals) / sizeof(handled_signals[0]);
struct sigaction previous_actions[handled_count];
bool installed[handled_count];

// The alternate screen, no cursor, and the keypad in application mode, so that its keys come
// as sequences of their own rather than as digits and arrows. Meta (what Alt is in xterm and
// mlterm as they come) sends an Escape before the key (mode 1036, saved first and given back
// on the way out): otherwise it sets the key's eighth bit, which in UTF-8 is a Latin-1 letter
// typed (Alt+E would type "å"). On the way out the screen is cleared first: where there is no
// alternate screen (GNU screen's default) nothing of the program's stays; the cursor and the
// keypad go back to the modes found, and the alternate screen is left last.
constexpr char enter_screen[] = "\x1b[?1049h\x1b[?25l\x1b=\x1b[?1036s\x1b[?1036h";
constexpr char leave_clear[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char cursor_shown[] = "\x1b[?25h", cursor_hidden[] = "\x1b[?25l";
constexpr char keypad_numeric[] = "\x1b>", keypad_application[] = "\x1b=";
constexpr char leave_screen[] = "\x1b[?1036r\x1b[?1049l";

} // namespace

void hold_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        // open takes the lowest free descriptor: this one, as those below it are open.
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDONLY);
    }
}

bool term_can_draw(const char* term) {
    return term != nullptr && term[0] != 0 && strcmp(term, "dumb") != 0;
}

bool terminal_session::write_all(int fd, const char* bytes, size_t length) {
    sig_atomic_t stops = stop_count;
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n >= 0) {
            bytes += n;
            length -= size_t(n);
            continue;
        }
        if (errno != EINTR && errno != EAGAIN)
            return false;
        if (stop_count != stops) {
            errno = EINTR;
            return false;
        }
        if (errno == EAGAIN) {
            // The descriptor is full (a non-blocking pipe nobody reads yet): wait, not spin.
            struct pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_pipe[0], POLLIN, 0}};
            if (poll(fds, 2, -1) > 0 && (fds[1].revents & POLLIN) != 0)
                drain_signal_descriptor();
        }
    }
    return true;
}

terminal_session::terminal_session(bool input_is_terminal, bool output_is_terminal)
    : input_terminal_(input_is_terminal), output_terminal_(output_is_terminal) {
    if (pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action {};
    action.sa_handler = record_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a wait in poll ends at once
    for (size_t i = 0; i < handled_count; ++i) {
        // A signal ignored from the start (nohup, a background job) stays ignored.
        installed[i] = sigaction(handled_signals[i], nullptr, &previous_actions[i]) == 0 &&
                       previous_actions[i].sa_handler != SIG_IGN &&
                       sigaction(handled_signals[i], &action, nullptr) == 0;
    }
    // A closed output is an error of write, not a death: the terminal is given back first.
    if (sigaction(SIGPIPE, nullptr, &previous_pipe_action_) == 0)
        pipe_ends_quietly_ = previous_pipe_action_.sa_handler != SIG_IGN;
    signal(SIGPIPE, SIG_IGN);
}

terminal_session::~terminal_session() {
    leave();
    for (size_t i = 0; i < handled_count; ++i)
        if (installed[i])
            sigaction(handled_signals[i], &previous_actions[i], nullptr);
    sigaction(SIGPIPE, &previous_pipe_action_, nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

bool terminal_session::enter() {
    if (input_terminal_ && !raw_) {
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
        screen_ = true;
        return write_all(output_fd, enter_screen, sizeof(enter_screen) - 1);
    }
    return true;
}

void terminal_session::leave() {
    // In the reverse order of enter. A terminal that has gone takes no more; that is all.
    if (screen_) {
        screen_ = false;
        int saved_errno = errno;
        if (remove_on_leave_ != nullptr)
            write_all(output_fd, remove_on_leave_, strlen(remove_on_leave_));
        for (const char* bytes :
             {leave_clear, cursor_hidden_ ? cursor_hidden : cursor_shown,
              keypad_application_ ? keypad_application : keypad_numeric, leave_screen})
            write_all(output_fd, bytes, strlen(bytes));
        errno = saved_errno;
    }
    if (raw_) {
        raw_ = false;
        tcsetattr(input_fd, TCSANOW, &saved_);
    }
}

bool terminal_session::suspend() {
    leave();
    struct sigaction stop {
    }, ours{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    raise(SIGTSTP); // stops here until continued
    sigaction(SIGTSTP, &ours, nullptr);
    return enter();
}

terminal_size terminal_session::size() const {
    struct winsize w {};
    if (output_terminal_ && ioctl(output_fd, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
        return terminal_size{w.ws_row, w.ws_col};
    return terminal_size{25, 80};
}

void terminal_session::window_pixels(int& width, int& height) const {
    struct winsize w {};
    bool known = output_terminal_ && ioctl(output_fd, TIOCGWINSZ, &w) == 0;
    width = known ? w.ws_xpixel : 0;
    height = known ? w.ws_ypixel : 0;
}

recorded_signals terminal_session::take_signals() {
    recorded_signals s{int(stop_signal), suspend_signal != 0, resize_signal != 0};
    suspend_signal = 0;
    resize_signal = 0;
    return s;
}

bool terminal_session::signals_waiting() const {
    return stop_signal != 0 || suspend_signal != 0 || resize_signal != 0;
}

int terminal_session::signal_descriptor() const {
    return wake_pipe[0];
}

void terminal_session::drain_signal_descriptor() {
    char drain[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], drain, sizeof(drain)) > 0) {
    }
}
