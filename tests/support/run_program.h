// Running a built program from tests: its arguments, a standard input, and what it wrote.
#pragma once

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

// A file's whole content, empty when it cannot be read.
std::string read_file(const std::string& path);
