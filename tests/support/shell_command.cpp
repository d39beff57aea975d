/*
 * Quotes text as a single sh word and collects a command's standard output through popen.
 */
#include "tests/support/shell_command.h"

#include <stdio.h>

std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // Single quotes cannot contain one, so the quoting closes, adds an escaped quote and
        // reopens: a'b becomes 'a'\''b'.
        if (c == '\'')
            out += "'\\''";
        else
            out.push_back(c);
    }
    return out + "'";
}

std::string run_command(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}
