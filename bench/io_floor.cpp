// The I/O floor numspell is measured against: all a program must do to read numspell's input
// and write as many bytes as numspell does, and nothing else. It reads standard input in 1 MiB
// blocks, finds each line end with memchr, and for each line writes a line of the mean length
// numspell writes (LENGTH bytes, a fraction spread over the lines so that the whole output has
// numspell's size) in 32-byte moves, from a 1 MiB buffer. Like numspell, it asks for a 1 MiB
// pipe when its output is one, unless told `narrow` (the usual 64 KiB).
//   io_floor [narrow] [LENGTH]   (LENGTH: bytes a line with its LF, 100 unless given)
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>

#include "line_io.h"

int main(int argc, char** argv) {
    int arg = 1;
    if (arg < argc && strcmp(argv[arg], "narrow") == 0)
        ++arg;
    else
        fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20); // fails harmlessly on anything but a pipe
    double length = arg < argc ? atof(argv[arg]) : 100;
    if (!(length >= 1 && length <= 4096))
        return 2;
    // Lengths in 1/256 of a byte: each line takes the whole bytes its share has reached.
    const unsigned long step = (unsigned long)(length * 256 + 0.5);
    static line_output out;
    alignas(32) static char words[4096 + 32];
    memset(words, 'x', sizeof(words));
    unsigned long share = 0;
    for_each_line([&](const char*, const char*) {
        share += step;
        size_t n = share >> 8;
        share &= 255;
        char* at = out.reserve(n + 32);
        for (size_t i = 0; i < n; i += 32)
            memcpy(at + i, words + i, 32);
        at[n - 1] = '\n';
        out.commit(n);
    });
    return out.flush() ? 0 : 1;
}
