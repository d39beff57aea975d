// numspell's standard streams: checked whole writes, waits on non-blocking descriptors, buffers.
#include "tools/numspell/stream.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Waits until `fd` is ready for `events` (a non-blocking descriptor said EAGAIN).
void wait_for(int fd, short events) {
    pollfd ready{fd, events, 0};
    // The wait has no time limit, and an interrupted one starts again. An error or hang-up on the
    // descriptor also ends it, and the caller's repeated read or write then meets that condition.
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

// POSIX lets the two names have different values, so both are tested.
bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

long read_some(int fd, char* data, size_t size) {
    for (;;) {
        ssize_t n = ::read(fd, data, size);
        if (n >= 0)
            return long(n);
        if (would_block(errno))
            wait_for(fd, POLLIN);
        else if (errno != EINTR)
            return -1;
    }
}

bool ready_to_read(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, 0) != 0; // an error too: the read says what it is
}

bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (would_block(errno))
                wait_for(fd, POLLOUT);
            else if (errno != EINTR)
                return false;
            continue;
        }
        if (n == 0) {
            errno = EIO; // a write that takes nothing would never end
            return false;
        }
        // After a short write the loop offers the rest: of 1000 bytes with 600 taken, the next
        // call gets 400 from data + 600.
        data += n;
        size -= size_t(n);
    }
    return true;
}

void widen_pipe(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
        fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}

void report_failure(const char* what, int error) {
    char line[256];
    int n = snprintf(line, sizeof(line), "numspell: %s: %s\n", what, strerror(error));
    // snprintf returns the length the whole line would have had, so a line of 300 bytes is written
    // as the 255 that fit before the ending 0.
    write_all(STDERR_FILENO, line, size_t(n) < sizeof(line) ? size_t(n) : sizeof(line) - 1);
}

bool output_buffer::flush() {
    if (error_ != 0)
        return false;
    // With no output held, collected messages stay where they are.
    if (used_ > 0 && messages_ != nullptr)
        messages_->flush();
    if (used_ > 0 && !write_all(STDOUT_FILENO, buffer_, used_))
        error_ = errno;
    // Cleared after a failed write too: those bytes are dropped, and error_ keeps the failure for
    // later calls.
    used_ = 0;
    return error_ == 0;
}

namespace {

// True when `a` and `b` are one file in which the order of what each writes shows: not a
// device like /dev/null, which keeps nothing.
bool one_file_in_order(int a, int b) {
    struct stat sa, sb;
    if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0)
        return false;
    // Device and inode together identify a file; an inode number alone can repeat on another
    // device.
    bool same = sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return same && (!S_ISCHR(sa.st_mode) || isatty(a) == 1);
}

} // namespace

message_channel::message_channel(output_buffer& out) : out_(out) {
    bool error_terminal = isatty(STDERR_FILENO) == 1;
    // Tested first, since one terminal shared by both streams would also pass the test for two
    // terminals.
    if (one_file_in_order(STDOUT_FILENO, STDERR_FILENO))
        route_ = route::into_output;
    else if (error_terminal && isatty(STDOUT_FILENO) == 1)
        route_ = route::after_output;
    else
        route_ = error_terminal ? route::at_once : route::collected;
    if (route_ == route::collected)
        out_.write_first(this);
}

char* message_channel::other_room(size_t size) {
    switch (route_) {
    case route::into_output:
        return out_.reserve(size);
    case route::after_output:
    case route::at_once:
        return scratch_;
    case route::collected:
        break;
    }
    // room() comes here on this route only when the message does not fit: with 1048000 bytes used,
    // 4096 more would pass 1048576. The flush sets used_ to 0, so the message starts the buffer.
    if (used_ + size > sizeof(buffer_))
        flush();
    return buffer_ + used_;
}

bool message_channel::send_other(size_t size) {
    switch (route_) {
    case route::into_output:
        out_.commit(size);
        return true;
    case route::after_output:
        // The lines before the message must leave first, or the message would appear above them.
        if (!out_.flush())
            return false;
        write_all(STDERR_FILENO, scratch_, size);
        return true;
    case route::at_once:
        write_all(STDERR_FILENO, scratch_, size);
        return true;
    case route::collected:
        break;
    }
    used_ += size;
    return true;
}

void message_channel::flush() {
    if (used_ > 0)
        write_all(STDERR_FILENO, buffer_, used_);
    // Emptied even when the write failed, so that other_room() finds space again.
    used_ = 0;
}
