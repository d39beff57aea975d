// Running a built program from tests: its arguments, a standard input, and what it wrote.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct run_result {
    std::string out;
    std::string err;
    int status; // the exit status, or -1 when it did not exit
};

// Runs the program at `path` with `args` and `input` as its standard input (a file), in the
// current directory.
run_result run_program(const std::string& path, const std::vector<std::string>& args,
                       const std::string& input = "");

// Starts the program at `path` with `args`, and the descriptors `in`, `out` and `err` as its
// standard streams; it gets no other descriptor below 64 but `keep`. SIGPIPE starts as the
// system sets it, or ignored with `ignore_sigpipe`, as under a shell that ignores it. A
// `display` not empty is its DISPLAY. Returns the child's pid.
pid_t start_program(const std::string& path, const std::vector<std::string>& args, int in, int out,
                    int err, bool ignore_sigpipe = false, int keep = -1,
                    const std::string& display = "");

// A file's whole content, empty when it cannot be read.
std::string read_file(const std::string& path);

// Milliseconds on the monotonic clock, for the deadlines of tests that wait on a program.
int64_t now_ms();
