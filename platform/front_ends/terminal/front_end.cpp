// The terminal front end: frames at every wait, keys one at a time, signals acted on, and
// every early end (a signal, a hang-up, a failed write) taken as the end of the input.
#include "platform/front_ends/terminal/front_end.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <exception>
#include <new>

namespace {

int64_t now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The session to give back should the program end by std::terminate.
terminal_session* session_to_give_back = nullptr;

[[noreturn]] void give_back_and_abort() {
    if (session_to_give_back != nullptr)
        session_to_give_back->leave();
    abort();
}

} // namespace

terminal_front_end::terminal_front_end(terminal_session& session, color_depth depth, int input_fd,
                                       int output_fd)
    : session_(session), input_fd_(input_fd), output_fd_(output_fd), renderer_(depth),
      size_(session.size()) {}

void terminal_front_end::ask_terminal() {
    // Only a terminal on both sides can answer, and be shown images.
    if (!ask_for_graphics_ || !session_.input_is_terminal() || !session_.output_is_terminal())
        return;
    ask(inquiry_.start(now_ms()));
    decoder_.replies_due(true);
}

void terminal_front_end::ask(const std::string& questions) {
    if (!questions.empty() && !session_.write_all(output_fd_, questions.data(), questions.size()))
        fail_output(errno);
}

void terminal_front_end::take_replies(int64_t now) {
    bool asking = inquiry_.asking();
    pixel_size window{0, 0};
    session_.window_pixels(window.width, window.height);
    for (const terminal_reply& reply : decoder_.take_replies())
        ask(inquiry_.take(reply, now, window.width > 0 && window.height > 0));
    // A reply begun is waited for (as long as the decoder waits for its next byte).
    if (!decoder_.inside_sequence())
        inquiry_.tick(now);
    decoder_.replies_due(inquiry_.asking());
    if (asking && !inquiry_.asking())
        on_replies();
}

void terminal_front_end::on_replies() {
    session_.found_modes(inquiry_.support().keypad_mode == 1, inquiry_.support().cursor_mode == 2);
    graphics_kind kind = graphics_kind_of(inquiry_.support());
    if (kind == graphics_kind::none)
        return;
    // The largest picture said is the sixel one's.
    const graphics_support& said = inquiry_.support();
    pixel_size largest{0, 0};
    if (kind == graphics_kind::sixel)
        largest = {said.largest_width, said.largest_height};
    picture_ = picture_frame(kind, largest);
    session_.remove_on_leave(picture_.leave_bytes());
    measure_window();
    redraw_ = true;
}

bool terminal_front_end::pictures_possible() const {
    return cell_.width > 0 && cell_.height > 0;
}

void terminal_front_end::await_replies() {
    // Replies that came after the terminal was given back would land on the shell's command
    // line: a run that ends before they come waits for them, at most until they are overdue.
    while ((inquiry_.asking() || decoder_.inside_sequence()) && !input_ended_ && !ending()) {
        wait_for_input(-1);
        act_on_signals();
    }
}

void terminal_front_end::measure_window() {
    pixel_size window{0, 0};
    session_.window_pixels(window.width, window.height);
    cell_ = cell_pixels(size_, window, inquiry_.support());
}

int terminal_front_end::run(int (*program)()) {
    session_to_give_back = &session_;
    std::terminate_handler previous = std::set_terminate(give_back_and_abort);
    int status = 1;
    if (!session_.enter())
        fail_output(errno);
    else
        ask_terminal();
    try {
        status = program();
        await_replies();
    } catch (const std::exception& error) {
        session_.leave();
        fprintf(stderr, "numwords: %s\n", error.what());
        end_run(1);
    }
    session_.leave();
    std::set_terminate(previous);
    session_to_give_back = nullptr;
    if (!ending() && !output().empty() &&
        !session_.write_all(output_fd_, output().data(), output().size()))
        fail_output(errno);
    if (output_error_ != 0)
        fprintf(stderr, "numwords: cannot write standard output: %s\n", strerror(output_error_));
    return ending() ? end_status_ : status;
}

void terminal_front_end::end_run(int status) {
    if (!ending())
        end_status_ = status;
}

void terminal_front_end::fail_output(int error) {
    if (ending())
        return;
    // A terminal that takes no more output has hung up.
    if (session_.output_is_terminal() && error == EIO) {
        end_run(128 + SIGHUP);
        return;
    }
    // A reader that has gone ends the run as it ends numspell or cat: quietly, status 141.
    if (error == EPIPE && session_.closed_pipe_ends_quietly()) {
        end_run(128 + SIGPIPE);
        return;
    }
    output_error_ = error;
    end_run(1);
}

void terminal_front_end::act_on_signals() {
    recorded_signals s = session_.take_signals();
    if (s.stop != 0) {
        end_run(128 + s.stop);
        return;
    }
    if (s.suspend) {
        if (!session_.suspend())
            fail_output(errno);
        redraw_ = true;
    }
    if (s.resize || s.suspend) {
        size_ = session_.size();
        measure_window();
        redraw_ = true;
    }
}

void terminal_front_end::write_screen(const std::string& bytes) {
    if (session_.write_all(output_fd_, bytes.data(), bytes.size()))
        return;
    if (errno == EINTR)
        act_on_signals(); // a signal that ends the run came while the output was full
    else
        fail_output(errno);
}

void terminal_front_end::at_wait(const pc_machine& pc, bool changed, bool) {
    act_on_signals();
    if (ending() || (!changed && !redraw_))
        return;
    bool whole = redraw_;
    redraw_ = false;
    if (session_.output_is_terminal()) {
        frame_.clear();
        bool pictured = false;
        if (picture_.shows(pc) && pictures_possible()) {
            if (whole)
                picture_.invalidate();
            try {
                // False when the window is too small for the picture at 1 : 1.
                pc_picture picture = take_picture(pc);
                draw_input_cursor(pc, picture);
                pictured = picture_.render(picture, size_, cell_, frame_);
                // Too large for it: cut as the characters would be (a row fewer again where
                // whole cells take more).
                pixel_size room = picture_.room(size_, cell_);
                for (int cut = 0; !pictured && cut < 4; ++cut) {
                    pc_picture within = picture_within(pc, picture, room);
                    if (within.height == 0)
                        break;
                    pictured = picture_.render(within, size_, cell_, frame_);
                    room.height = within.height - 1;
                }
            } catch (const std::bad_alloc&) {
                // A picture that cannot be made: this screen goes out as characters.
                frame_.clear();
                picture_.invalidate();
            }
        }
        if (!pictured) {
            if (picture_.shown()) {
                picture_.clear(frame_);
                whole = true;
            }
            if (whole)
                renderer_.invalidate();
            renderer_.render(image_of(pc), size_, frame_);
        }
        write_screen(frame_);
        return;
    }
    // Not a terminal: the screen as text, each time it shows something new.
    ++texts_built_;
    std::string text = screen_text(pc);
    if (text == last_text_)
        return;
    last_text_ = text;
    text += "\f\n";
    write_screen(text);
}

int terminal_front_end::timeout_until_deadline(int longest_ms) const {
    int64_t deadline = decoder_.deadline(), replies = inquiry_.deadline();
    // While a sequence is under way the asking waits for it (see take_replies).
    if (replies >= 0 && !decoder_.inside_sequence() && (deadline < 0 || replies < deadline))
        deadline = replies;
    if (deadline < 0)
        return longest_ms;
    int64_t left = deadline - now_ms();
    if (left < 0)
        left = 0;
    return longest_ms >= 0 && longest_ms < left ? longest_ms : int(left);
}

void terminal_front_end::input_gone() {
    decoder_.finish(decoded_);
    if (inquiry_.asking()) {
        take_replies(now_ms());
        if (inquiry_.asking()) {
            inquiry_.finish();
            on_replies();
        }
    }
    input_ended_ = true;
    // Raw input from a terminal has no end of its own: it stops when the terminal hangs up.
    if (session_.input_is_terminal())
        end_run(128 + SIGHUP);
}

void terminal_front_end::wait_for_input(int timeout_ms) {
    // Once the input has ended only signals (a resize) can still come.
    struct pollfd fds[2] = {{input_ended_ ? -1 : input_fd_, POLLIN, 0},
                            {session_.signal_descriptor(), POLLIN, 0}};
    int timeout = session_.signals_waiting() ? 0 : timeout_until_deadline(timeout_ms);
    int ready = poll(fds, 2, timeout);
    decoded_.clear();
    if (ready > 0 && (fds[1].revents & POLLIN) != 0)
        session_.drain_signal_descriptor();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        uint8_t bytes[4096];
        ssize_t n = read(input_fd_, bytes, sizeof(bytes));
        if (n > 0)
            take_input(bytes, size_t(n), now_ms());
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            input_gone();
    } else if (ready < 0 && errno != EINTR) {
        input_gone();
    }
    decoder_.tick(now_ms(), decoded_);
    take_replies(now_ms());
    queue(decoded_);
}

void terminal_front_end::await_keys(int timeout_ms) {
    wait_for_input(timeout_ms);
    act_on_signals();
}

void terminal_front_end::take_input(const uint8_t* bytes, size_t count, int64_t now) {
    inquiry_.heard(now);
    for (size_t i = 0; i < count; ++i)
        decoder_.feed(bytes[i], now, decoded_);
}

bool terminal_front_end::takes_keys() const {
    return !(session_.output_is_terminal() && !picture_.shown() && renderer_.message_shown());
}
