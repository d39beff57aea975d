// The texts and the option reading of the GNU command-line conventions.
#include "tools/common/command_line.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "numwords/version.h"

std::string version_text(const char* program) {
    std::string text = program;
    if (text != "numwords")
        text += " (numwords)";
    text += ' ';
    text += numwords_version;
    text += "\nCopyright (c) 2026 the numwords authors.\n";
    text += numwords_license_line;
    text += '\n';
    return text;
}

std::string usage_error_text(const char* program, std::string_view problem) {
    std::string text = program;
    text += ": ";
    text += problem;
    text += "\nTry '";
    text += program;
    text += " --help' for more information.\n";
    return text;
}

namespace {

// Length of the UTF-8 character that starts `text`, or 0 when its bytes are not one (a lead
// byte C0, C1 or F5 to FF, a missing continuation byte, an overlong form, a surrogate, a code
// point above U+10FFFF), or are a C1 control character.
size_t utf8_character_length(std::string_view text) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    if (lead == 0xC2 && byte(1) < 0xA0)
        return 0; // U+0080 to U+009F
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90))
        return 0; // overlong
    if ((lead == 0xED && byte(1) >= 0xA0) || (lead == 0xF4 && byte(1) >= 0x90))
        return 0; // a surrogate, or above U+10FFFF
    return length;
}

} // namespace

escaped_character escape_character(std::string_view text) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    size_t utf8_length = c >= 0x80 ? utf8_character_length(text) : 0;
    escaped_character e{1, 1, {char(c)}};
    if (c == '\\' || c == '\t' || c == '\r' || c == '\n') {
        e.length = 2;
        e.chars[0] = '\\';
        e.chars[1] = c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : '\\';
    } else if (utf8_length > 0) {
        e.taken = e.length = utf8_length;
        memcpy(e.chars, text.data(), utf8_length);
    } else if (c < 0x20 || c >= 0x7F) {
        static constexpr char hex[] = "0123456789ABCDEF";
        e = {1, 4, {'\\', 'x', hex[c >> 4], hex[c & 15]}};
    }
    return e;
}

std::string quoted(std::string_view text, size_t characters) {
    std::string out = "'";
    for (; !text.empty() && characters > 0; --characters) {
        escaped_character e = escape_character(text);
        out.append(e.chars, e.length);
        text.remove_prefix(e.taken);
    }
    return out + "'";
}

namespace {

bool is_end_of_options(const char* argument) {
    return strcmp(argument, "--") == 0;
}

// With the options ended at the operand argv[optind]: the first "--" after it is moved in front
// of the operands, and optind past it, as GNU getopt moves options found among the operands.
void skip_later_end_of_options(int argc, char** argv) {
    for (int i = optind + 1; i < argc; ++i) {
        if (is_end_of_options(argv[i])) {
            char* marker = argv[i];
            memmove(argv + optind + 1, argv + optind, sizeof(char*) * size_t(i - optind));
            argv[optind++] = marker;
            return;
        }
    }
}

} // namespace

int next_option(int argc, char** argv, const struct option* options, std::string& problem) {
    opterr = 0; // the messages are ours, named by the program and not by its path
    int previous = optind;
    // "+": options end at the first operand; ":": a missing argument is told apart.
    int result = getopt_long(argc, argv, "+:", options, nullptr);
    bool ended_on_marker = optind == previous + 1 && is_end_of_options(argv[previous]);
    if (result == -1 && optind < argc && !ended_on_marker)
        skip_later_end_of_options(argc, argv);
    if (result != '?' && result != ':')
        return result;
    // optind has moved past the faulty argument, unless a short option stands inside a group.
    const char* argument = argv[optind > previous ? optind - 1 : previous];
    if (result == ':') {
        problem = "option " + quoted(argument) + " requires an argument";
        return '?';
    }
    if (strncmp(argument, "--", 2) != 0) {
        problem = "invalid option -- " + quoted(std::string(1, char(optopt)));
        return '?';
    }
    std::string_view name = argument;
    size_t equals = name.find('=');
    if (equals != std::string_view::npos && optopt != 0)
        problem = "option " + quoted(name.substr(0, equals)) + " doesn't allow an argument";
    else
        problem = "unrecognized option " + quoted(name);
    return '?';
}

int finish_with(const char* program, int fd, std::string_view text, int status) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 && fd == STDERR_FILENO)
            return status; // nowhere left to say so
        if (n <= 0) {
            std::string message = std::string(program) + ": cannot write standard output: " +
                                  strerror(n < 0 ? errno : EIO) + "\n";
            ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
            (void)ignored;
            return 1;
        }
        text.remove_prefix(size_t(n));
    }
    return status;
}
