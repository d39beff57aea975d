// Running a built program with arguments and an input, collecting what it wrote and its status.
#pragma once

#include <string>
#include <vector>

struct run_result {
    std::string out;
    std::string err;
    int status; // the exit status, or -1 when the program did not exit
};

// Runs `path` with `args`, `input` as its standard input. Standard output goes to `out_path`
// when one is given (and is then not collected), to a file that is read back otherwise.
run_result run_program(const std::string& path, const std::vector<std::string>& args,
                       const std::string& input = "", const std::string& out_path = "");
