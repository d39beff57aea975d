// The GNU command-line conventions the numwords programs share: --help and --version on
// standard output with status 0, and a usage error as "PROGRAM: WHAT WAS WRONG" and a pointer to
// --help on standard error, with status 2.
#pragma once

#include <getopt.h>
#include <stdint.h>

#include <string>
#include <string_view>

constexpr int status_usage = 2;

// "PROGRAM VERSION" (or "PROGRAM (numwords) VERSION" for a program other than numwords), the
// copyright line and the licence line.
std::string version_text(const char* program);

// "PROGRAM: PROBLEM" and "Try 'PROGRAM --help' for more information.", each on its line.
std::string usage_error_text(const char* program, std::string_view problem);

// `text` in single quotes for a message, with control bytes, backslashes and bytes that are not
// UTF-8 shown as escapes (\t, \\, \x1B), so that nothing in it can act on a terminal; cut to
// its first `characters` characters, when given, for a text that may be of any length.
std::string quoted(std::string_view text, size_t characters = SIZE_MAX);

// One character of a text as quoted() shows it: the escape, or the character itself.
struct escaped_character {
    size_t taken;  // bytes of the text it stands for (1 to 4)
    size_t length; // bytes of `chars` (1 to 4)
    char chars[4];
};
// The first character of `text`, which is not empty.
escaped_character escape_character(std::string_view text);

// Reads the next option of argv with getopt_long. Options stand before the operands: the first
// operand, or "--", ends them (so "-5" after the operands is an operand). A "--" further on
// still ends the options, as GNU programs read it wherever it stands: the first "--" after the
// first operand is moved in front of the operands and skipped, so it is never one of them
// ("numspell en -- -5" has the operands "en" and "-5"). Returns the option's `val`, -1 at the
// end of the options (optind is then the first operand), or '?' with `problem` saying what was
// wrong ("unrecognized option '--foo'").
int next_option(int argc, char** argv, const struct option* options, std::string& problem);

// Writes `text` to descriptor `fd` and returns `status`; when a write to another descriptor
// than standard error fails, says so on standard error ("PROGRAM: cannot write standard output:
// REASON") and returns 1.
int finish_with(const char* program, int fd, std::string_view text, int status);
