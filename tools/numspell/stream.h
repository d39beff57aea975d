// numspell's standard streams: whole writes that are checked, reads and writes that wait on a
// non-blocking descriptor instead of failing, and the buffers of its output and messages.
#pragma once

#include <stddef.h>

// Reads up to `size` bytes from `fd`, across interruptions; when `fd` is non-blocking and has
// nothing yet, waits for it. Returns the bytes read (0 at the end) or -1 with errno set.
long read_some(int fd, char* data, size_t size);

// Writes all of `size` bytes to `fd`, across short writes, interruptions and a full
// non-blocking descriptor. Returns false with errno set when a write fails.
bool write_all(int fd, const char* data, size_t size);

// One line on standard error: "numspell: WHAT: REASON", REASON from `error` (an errno value).
void report_failure(const char* what, int error);

// Standard output, written in large blocks. After the first failed write it writes nothing
// more and says so through failed(); its caller stops there.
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
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    size_t used_ = 0;
    int error_ = 0;
    char buffer_[capacity];
};

// Where the messages of rejected lines go, in order with the output lines. When standard error
// and standard output are one file (`2>&1`; a device such as /dev/null does not count), or both
// are terminals, the output lines before a message are written out first and the message at
// once. Otherwise nobody sees the two side
// by side: a message goes at once to a terminal, and is collected in a buffer for anything
// else, so that many rejected lines cost few writes.
class message_channel {
public:
    explicit message_channel(output_buffer& out);

    // Writes one message (whole lines); false when the output lines before it could not be
    // written out.
    bool put(const char* text, size_t size);
    // Writes out what is collected; a failure to write standard error is not reported (there is
    // nowhere to report it), the exit status already says that lines were rejected.
    void flush();

private:
    output_buffer& out_;
    bool in_order_with_output_;
    bool collect_;
    size_t used_ = 0;
    char buffer_[65536];
};
