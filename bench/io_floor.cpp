// The I/O floor numspell is measured against: reads lines from standard input and writes a
// fixed line of 100 bytes for each, with 1 MiB buffers, and nothing else.
#include "line_io.h"

int main() {
    static line_output out;
    char line[100];
    memset(line, 'x', sizeof(line) - 1);
    line[sizeof(line) - 1] = '\n';
    for_each_line([&](const char*, const char*) { out.put(line, sizeof(line)); });
    return out.flush() ? 0 : 1;
}
