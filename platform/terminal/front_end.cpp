// The terminal front end: frames at every wait, keys one at a time, signals acted on.
#include "platform/terminal/front_end.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

int64_t now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

// redraw_ starts true, so the first show on a terminal draws a frame whatever the screen version
// is.
terminal_front_end::terminal_front_end(terminal_session& session, color_depth depth)
    : session_(session), renderer_(depth), size_(session.size()) {}

void terminal_front_end::act_on_signals() {
    recorded_signals s = session_.take_signals();
    // A stop is taken before a suspend or resize. The exception unwinds to main, which gives the
    // terminal back and exits with this status: SIGINT, number 2, becomes 130.
    if (s.stop != 0)
        throw program_exit{128 + s.stop};
    if (s.suspend) {
        session_.suspend();
        redraw_ = true;
    }
    // The size is read again after a suspend as well, since the window may have changed while the
    // program was stopped.
    if (s.resize || s.suspend) {
        size_ = session_.size();
        redraw_ = true;
    }
}

void terminal_front_end::show(pc_machine& pc) {
    if (session_.output_is_terminal()) {
        if (!redraw_ && pc.screen_version() == shown_version_)
            return;
        if (redraw_)
            renderer_.invalidate();
        redraw_ = false;
        shown_version_ = pc.screen_version();
        frame_.clear();
        renderer_.render(image_of(pc), size_, frame_);
        write_all(output_fd, frame_.data(), frame_.size());
        return;
    }
    // Not a terminal: the screen as text, each time it shows something new.
    std::string text = screen_text(pc);
    if (text == last_text_)
        return;
    // Kept without the form feed added below, so the next call compares bare screen texts.
    last_text_ = text;
    text += "\f\n";
    write_all(output_fd, text.data(), text.size());
}

// A negative deadline means the decoder waits for nothing. With 30 ms left, -1 gives 30 and 40
// gives 30; with 100 ms left, 40 stays 40.
int terminal_front_end::timeout_until_deadline(int longest_ms) const {
    int64_t deadline = decoder_.deadline();
    if (deadline < 0)
        return longest_ms;
    int64_t left = deadline - now_ms();
    if (left < 0)
        left = 0;
    return longest_ms >= 0 && longest_ms < left ? longest_ms : int(left);
}

void terminal_front_end::wait_for_input(int timeout_ms) {
    struct pollfd fds[2] = {{input_fd, POLLIN, 0}, {session_.signal_descriptor(), POLLIN, 0}};
    int ready = poll(fds, 2, timeout_until_deadline(timeout_ms));
    decoded_.clear();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        uint8_t bytes[4096];
        ssize_t n = read(input_fd, bytes, sizeof(bytes));
        if (n > 0) {
            int64_t now = now_ms();
            for (ssize_t i = 0; i < n; ++i)
                decoder_.feed(bytes[i], now, decoded_);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            // End of input or a lasting error: the decoder gives out what it still holds, while
            // EINTR and EAGAIN leave the input open.
            decoder_.finish(decoded_);
            input_ended_ = true;
        }
    } else if (ready < 0 && errno != EINTR) {
        input_ended_ = true;
    }
    // Runs after a timeout too, because the decoder's deadline may be what ended the poll.
    decoder_.tick(now_ms(), decoded_);
    for (pc_key key : decoded_)
        pending_.push_back(key);
}

bool terminal_front_end::hand_over_key(pc_machine& pc) {
    // One key at a time, so the program shows the screen between keys as it would on a PC.
    if (pending_.empty())
        return false;
    pc.push_key(pending_.front());
    pending_.pop_front();
    return true;
}

bool terminal_front_end::offer_key(pc_machine& pc) {
    act_on_signals();
    show(pc);
    return hand_over_key(pc);
}

// Queued keys go out before input_ended_ is looked at, so keys decoded from the last bytes still
// arrive; false means that none are left.
bool terminal_front_end::wait_for_key(pc_machine& pc) {
    for (;;) {
        if (offer_key(pc))
            return true;
        if (input_ended_)
            return false;
        wait_for_input(-1);
    }
}

// True does not promise a key: it also means that input is still open. Signals are acted on again
// after the wait, so a stop that cut it short takes effect in this call.
bool terminal_front_end::poll_key(pc_machine& pc) {
    if (offer_key(pc))
        return true;
    if (input_ended_)
        return false;
    wait_for_input(poll_wait_ms);
    act_on_signals();
    return hand_over_key(pc) || !input_ended_;
}

void terminal_front_end::write_output(const char* text, size_t length) {
    output_.append(text, length);
}
