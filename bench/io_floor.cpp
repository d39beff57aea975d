// The I/O floor numspell is measured against: reads lines from standard input and writes a
// fixed line of 100 bytes for each, with 1 MiB buffers, and nothing else. Like numspell, it
// asks for a 1 MiB pipe when its output is one, unless told `narrow` (the usual 64 KiB).
//   io_floor [narrow]
#include <fcntl.h>
#include <string.h>

#include "line_io.h"

int main(int argc, char** argv) {
    if (argc < 2 || strcmp(argv[1], "narrow") != 0)
        fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20); // fails harmlessly on anything but a pipe
    static line_output out;
    char line[100];
    memset(line, 'x', sizeof(line) - 1);
    line[sizeof(line) - 1] = '\n';
    for_each_line([&](const char*, const char*) { out.put(line, sizeof(line)); });
    return out.flush() ? 0 : 1;
}
