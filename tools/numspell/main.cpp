// numspell: whole numbers written out in words, from the command line or standard input.
//
//   numspell [OPTION]... LANG [NUMBER]...
//
// One line of output per number, in UTF-8 unless --cp437 asks for the program's own bytes.
// A number that is not a whole number from 0 to 2147483647 gets an empty output line (so lines
// still match) and a message on standard error; the run goes on and ends with status 1.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "core/cp437.h"
#include "tools/common/command_line.h"
#include "tools/numspell/number_reader.h"
#include "words/words.h"

namespace {

constexpr char program[] = "numspell";

// "sq (albanian), en (english), fr (french), it (italian)", from the table of languages.
std::string language_list() {
    std::string list;
    for (const words_language& l : words_languages) {
        if (!list.empty())
            list += ", ";
        list = list + l.code + " (" + l.name + ")";
    }
    return list;
}

std::string help_text() {
    return "Usage: numspell [OPTION]... LANG [NUMBER]...\n"
           "Write each NUMBER, or each line of standard input, out in words, one line each.\n"
           "A NUMBER is a decimal whole number from 0 to 2147483647; zero gives an empty line.\n"
           "\n"
           "LANG names the language by its code or its English name, in any case:\n"
           "  " +
           language_list() +
           ".\n"
           "\n"
           "      --cp437    write code page 437 bytes instead of UTF-8\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "A text that is not such a number gets an empty line and a message on standard\n"
           "error. Exit status: 0 when every number was written out, 1 when one was not or\n"
           "output failed, 2 on a usage error.\n";
}

constexpr int status_ok = 0;
constexpr int status_rejected = 1;

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        if (x != *b)
            return false;
    }
    return *a == *b;
}

const words_language* find_language(const char* text) {
    for (const words_language& l : words_languages)
        if (same_ignoring_case(text, l.code) || same_ignoring_case(text, l.name))
            return &l;
    return nullptr;
}

// Writes all of `size` bytes to `fd`, across short writes and interruptions.
bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Standard output, written in blocks of a few kilobytes.
class output_buffer {
public:
    void put(const char* data, size_t size) {
        if (used_ + size > sizeof(buffer_))
            flush();
        if (size > sizeof(buffer_)) {
            if (!failed_ && !write_all(STDOUT_FILENO, data, size))
                failed_ = true;
            return;
        }
        memcpy(buffer_ + used_, data, size);
        used_ += size;
    }
    void put(char c) {
        if (used_ == sizeof(buffer_))
            flush();
        buffer_[used_++] = c;
    }
    // Room for `size` more bytes (at most the buffer's size), to be taken with commit().
    char* reserve(size_t size) {
        if (used_ + size > sizeof(buffer_))
            flush();
        return buffer_ + used_;
    }
    void commit(size_t size) { used_ += size; }
    void flush() {
        if (used_ > 0 && !failed_ && !write_all(STDOUT_FILENO, buffer_, used_)) {
            failed_ = true;
            error_ = errno;
        }
        used_ = 0;
    }
    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    char buffer_[16384];
    size_t used_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

// One line on standard error: "numspell: WHAT: REASON".
void report_failure(const char* what, int error) {
    char line[256];
    int n = snprintf(line, sizeof(line), "numspell: %s: %s\n", what, strerror(error));
    write_all(STDERR_FILENO, line, size_t(n) < sizeof(line) ? size_t(n) : sizeof(line) - 1);
}

class speller {
public:
    speller(const words_language& lang, bool cp437) : lang_(lang), cp437_(cp437) {}

    // Writes the line for one number read, or the empty line and the message for a bad one.
    void spell(const number_reader& number) {
        if (number.valid()) {
            words_text words = lang_.spell(number.value());
            if (cp437_) {
                out_.put(words.chars, size_t(words.length));
            } else {
                char* to = out_.reserve(size_t(words.length) * 3);
                char* at = to;
                for (int16_t i = 0; i < words.length; ++i) {
                    uint8_t byte = uint8_t(words.chars[i]);
                    if (byte < 0x80)
                        *at++ = char(byte);
                    else
                        at += utf8_of_cp437(byte, at);
                }
                out_.commit(size_t(at - to));
            }
        } else {
            // Keep the message after the lines before it when both streams go to one place.
            out_.flush();
            char message[rejection_size];
            size_t n = format_rejection(number, message);
            write_all(STDERR_FILENO, message, n);
            rejected_ = true;
        }
        out_.put('\n');
    }

    output_buffer& out() { return out_; }
    bool rejected() const { return rejected_; }

private:
    const words_language& lang_;
    bool cp437_;
    bool rejected_ = false;
    output_buffer out_;
};

// Reads standard input to its end, one number a line. Returns false on a read error.
bool spell_lines(speller& s) {
    bool interactive = isatty(STDIN_FILENO) == 1;
    static char chunk[65536];
    number_reader number;
    bool pending_cr = false; // a CR is dropped when the LF of a CR LF follows it
    bool line_open = false;
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            s.out().flush();
            report_failure("cannot read standard input", error);
            return false;
        }
        if (n == 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            char c = chunk[i];
            if (c == '\n') {
                pending_cr = false;
                s.spell(number);
                number.reset();
                line_open = false;
                if (interactive)
                    s.out().flush();
                continue;
            }
            if (pending_cr)
                number.feed('\r');
            pending_cr = c == '\r';
            if (!pending_cr)
                number.feed(c);
            line_open = true;
        }
    }
    if (line_open)
        s.spell(number); // a last line without its line end
    return true;
}

int usage_error(const std::string& problem) {
    return finish_with(program, STDERR_FILENO, usage_error_text(program, problem), status_usage);
}

// Reads the options and the language. Returns the status to end with, or -1 to go on with
// `arg` at the first number.
int read_arguments(int argc, char** argv, bool& cp437, const words_language*& lang, int& arg) {
    enum : int { option_cp437 = 256, option_help, option_version };
    static const struct option options[] = {{"cp437", no_argument, nullptr, option_cp437},
                                            {"help", no_argument, nullptr, option_help},
                                            {"version", no_argument, nullptr, option_version},
                                            {nullptr, 0, nullptr, 0}};
    std::string problem;
    for (int o; (o = next_option(argc, argv, options, problem)) != -1;) {
        if (o == option_help)
            return finish_with(program, STDOUT_FILENO, help_text(), status_ok);
        if (o == option_version)
            return finish_with(program, STDOUT_FILENO, version_text(program), status_ok);
        if (o == option_cp437)
            cp437 = true;
        else
            return usage_error(problem);
    }
    arg = optind;
    if (arg >= argc)
        return usage_error("missing LANG: one of " + language_list());
    lang = find_language(argv[arg]);
    if (lang == nullptr)
        return usage_error("unknown language " + quoted(argv[arg]) +
                           "\nLanguages: " + language_list());
    ++arg;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    bool cp437 = false;
    const words_language* lang = nullptr;
    int arg = 1;
    if (int status = read_arguments(argc, argv, cp437, lang, arg); status != -1)
        return status;

    static speller s(*lang, cp437);
    bool read_ok = true;
    if (arg < argc) {
        for (; arg < argc; ++arg) {
            number_reader number;
            for (const char* c = argv[arg]; *c != 0; ++c)
                number.feed(*c);
            s.spell(number);
        }
    } else {
        read_ok = spell_lines(s);
    }
    s.out().flush();
    if (s.out().failed()) {
        report_failure("cannot write standard output", s.out().error());
        return status_rejected;
    }
    return (s.rejected() || !read_ok) ? status_rejected : status_ok;
}
