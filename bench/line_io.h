// The plain line-by-line I/O of the bench's whole-process peers: standard input read in 1 MiB
// blocks, standard output written from a 1 MiB buffer.
#pragma once

#include <string.h>
#include <unistd.h>

constexpr size_t line_io_block = 1 << 20;

// Standard output from a buffer; put() takes at most line_io_block / 2 bytes at a time.
class line_output {
public:
    char* reserve(size_t size) {
        if (used_ + size > line_io_block)
            flush();
        return buffer_ + used_;
    }
    void commit(size_t size) { used_ += size; }
    void put(const char* data, size_t size) {
        memcpy(reserve(size), data, size);
        commit(size);
    }
    bool flush() {
        for (size_t at = 0; at < used_ && ok_;) {
            ssize_t n = write(STDOUT_FILENO, buffer_ + at, used_ - at);
            ok_ = n > 0;
            at += n > 0 ? size_t(n) : 0;
        }
        used_ = 0;
        return ok_;
    }

private:
    bool ok_ = true;
    size_t used_ = 0;
    char buffer_[line_io_block];
};

// Calls `take(begin, end)` for each line of standard input, its LF left out.
template <typename Take>
void for_each_line(Take take) {
    static char input[line_io_block];
    size_t kept = 0;
    for (ssize_t n; (n = read(STDIN_FILENO, input + kept, line_io_block - kept)) > 0;) {
        const char* end = input + kept + n;
        const char* p = input;
        for (const char* nl; (nl = static_cast<const char*>(memchr(p, '\n', size_t(end - p))));
             p = nl + 1)
            take(p, nl);
        kept = size_t(end - p);
        memmove(input, p, kept);
        if (kept == line_io_block)
            kept = 0; // a line longer than the block is dropped: no bench input has one
    }
}
