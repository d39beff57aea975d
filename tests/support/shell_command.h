// Running commands from tests through sh.
#pragma once

#include <string>

// Quotes a text for sh.
std::string shell_quoted(const std::string& text);

// Runs `command` through sh and returns what it wrote to standard output.
std::string run_command(const std::string& command);
