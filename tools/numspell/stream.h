// numspell's standard streams: whole writes that are checked, reads and writes that wait on a
// non-blocking descriptor instead of failing, and the buffers of its output and messages.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Reads up to `size` bytes from `fd`, across interruptions; when `fd` is non-blocking and has
// nothing yet, waits for it. Returns the bytes read (0 at the end) or -1 with errno set.
long read_some(int fd, char* data, size_t size);

// True when a read from `fd` would not wait: something is there, or its end.
bool ready_to_read(int fd);

// Writes all of `size` bytes to `fd`, across short writes, interruptions and a full
// non-blocking descriptor. Returns false with errno set when a write fails.
bool write_all(int fd, const char* data, size_t size);

// When `fd` is a pipe, asks for it to hold as much as a block of numspell's (1 MiB), so that
// writer and reader take turns a sixteenth as often as with the usual 64 KiB. A refusal (the
// system's limit on pipe sizes) leaves the pipe as it was.
void widen_pipe(int fd);

// One line on standard error: "numspell: WHAT: REASON", REASON from `error` (an errno value).
void report_failure(const char* what, int error);

class message_channel;

// Standard output, written in large blocks. After the first failed write it writes nothing
// more, and flush() and reserve() say so; its caller stops there. Messages collected for the
// lines of a block go out before the block (see message_channel).
class output_buffer {
public:
    static constexpr size_t capacity = 1 << 20;

    // Room for `size` more bytes (at most a tenth of the capacity), to be taken with commit();
    // nullptr when the flush that made the room failed.
    char* reserve(size_t size) {
        if (used_ + size > capacity && !flush())
            return nullptr;
        return buffer_ + used_;
    }
    void commit(size_t size) { used_ += size; }
    // Writes out what is held; false when this or an earlier write failed.
    bool flush();
    int error() const { return error_; }
    // The messages to write out before each block.
    void write_first(message_channel* messages) { messages_ = messages; }

private:
    message_channel* messages_ = nullptr;
    size_t used_ = 0;
    int error_ = 0;
    char buffer_[capacity];
};

// Where the messages of rejected lines go, so that they stay in order with the output lines
// and many of them cost few writes:
// - standard error and output one file (`2>&1`; a device like /dev/null does not count): the
//   message goes into the output buffer, as it would have landed in the same place;
// - both terminals, but not one: the lines before a message are written out, then the message;
// - standard error alone a terminal: the message is written at once;
// - anything else (nobody sees the two side by side): messages are collected in a buffer,
//   written out before the output block that holds their lines, so that a run ended by a
//   signal (SIGPIPE from `| head`, SIGTERM) has lost no message of a line it wrote.
class message_channel {
public:
    explicit message_channel(output_buffer& out);

    // Room for one message of at most `size` bytes (whole lines, at most 4 KiB), where it is
    // written before send() takes it: straight into the buffer it goes out from. nullptr when
    // standard output failed on the way.
    char* room(size_t size) {
        if (route_ == route::collected && used_ + size <= sizeof(buffer_))
            return buffer_ + used_;
        return other_room(size);
    }
    // Takes the `size` bytes written at room(); false when standard output failed on the way.
    bool send(size_t size) {
        if (route_ != route::collected)
            return send_other(size);
        used_ += size;
        return true;
    }
    // Writes out what is collected; a failure to write standard error is not reported (there is
    // nowhere to report it), the exit status already says that lines were rejected.
    void flush();

private:
    enum class route : uint8_t { into_output, after_output, at_once, collected };

    char* other_room(size_t size);
    bool send_other(size_t size);

    output_buffer& out_;
    route route_;
    size_t used_ = 0;
    char scratch_[4096]; // a message that is written at once
    // As large as an output block: to a file, each write costs the system several
    // microseconds beyond its bytes, which 64 KiB blocks made half of a message's cost.
    char buffer_[1 << 20];
};
