// The command lines of numwords and numspell: --help, --version, and usage errors that say what
// was wrong, in the GNU form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numwords/version.h"
#include "tests/support/run_program.h"

namespace {

const std::string numwords = NUMWORDS_PATH;
const std::string numspell = NUMSPELL_PATH;
const std::string numshot = NUMSHOT_PATH;

// The line that closes each usage error below; `program` is the bare name, not the path it was
// started by.
std::string try_help(const std::string& program) {
    return "Try '" + program + " --help' for more information.\n";
}

// `first_line` differs between the programs: numspell gives the package in parentheses after its
// own name.
std::string version_of(const std::string& first_line) {
    return first_line + " " + NUMWORDS_VERSION_STRING +
           "\nCopyright (c) 2026 the numwords authors.\n"
           "License MIT: <https://opensource.org/licenses/MIT>. There is NO WARRANTY.\n";
}

// Forty tabs as a message shows them.
std::string forty_escaped_tabs() {
    // Each tab takes two characters here, so the result is 80 long: the limit of 40 on a quoted
    // argument counts characters before they are escaped.
    std::string tabs;
    for (int i = 0; i < 40; ++i)
        tabs += "\\t";
    return tabs;
}
const std::string tabs = forty_escaped_tabs();

// Follows the first line of an unknown-language error, before the line from try_help.
const std::string languages = "Languages: sq (albanian), en (english), fr (french), it (italian); "
                              "the standard wording's locales: see numspell --help\n";

// An unambiguous start of an option stands for it, as --he for --help. --help and --version win
// over what follows them: --bogus after --version is no error.
TEST(command_line, help_and_version_go_to_standard_output) {
    struct case_ {
        const std::string& program;
        std::vector<std::string> args;
        std::string out_start;
    } cases[] = {
        {numwords, {"--help"}, "Usage: numwords [OPTION]\n"},
        {numwords, {"--he"}, "Usage: numwords [OPTION]\n"},
        {numwords, {"--version"}, version_of("numwords")},
        {numwords, {"--version", "--bogus"}, version_of("numwords")},
        {numspell, {"--help"}, "Usage: numspell [OPTION]... LANG [NUMBER]...\n"},
        {numspell, {"--cp437", "--help", "de"}, "Usage: numspell [OPTION]... LANG [NUMBER]...\n"},
        {numspell, {"--version"}, version_of("numspell (numwords)")},
        {numspell, {"--vers", "en", "1"}, version_of("numspell (numwords)")},
    };
    for (const case_& c : cases) {
        run_result r = run_program(c.program, c.args);
        // Only the start is compared, since the help goes on after its usage line. substr stops at
        // the end of a shorter output, which then compares unequal.
        EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << c.args[0];
        EXPECT_EQ(r.err, "") << c.args[0];
        EXPECT_EQ(r.status, 0) << c.args[0];
    }
}

// Each program's help fits an 80-column terminal, its options indented alike, as GNU's are
// where no option has a short form.
TEST(command_line, the_help_fits_80_columns_with_one_indentation) {
    for (const std::string& program : {numwords, numspell, numshot}) {
        run_result r = run_program(program, {"--help"});
        size_t start = 0;
        while (start < r.out.size()) {
            size_t end = r.out.find('\n', start);
            std::string line = r.out.substr(start, end - start);
            start = end + 1;
            // 79 characters at most: a line of exactly 80 fails.
            EXPECT_LT(line.size(), 80u) << program << ": " << line;
            // Only lines whose first text is '--' are held to the indentation. A blank line gives
            // npos and is passed over, and other lines may start at any column.
            size_t text = line.find_first_not_of(' ');
            if (text != std::string::npos && line.compare(text, 2, "--") == 0) {
                EXPECT_EQ(text, 2u) << program << " indents an option otherwise: " << line;
            }
        }
        // The line break before and the space after pin the whole option name to column 2 of a
        // line.
        EXPECT_NE(r.out.find("\n  --help "), std::string::npos) << program;
        EXPECT_NE(r.out.find("\n  --version "), std::string::npos) << program;
    }
}

// The cut to 40 characters applies to what is quoted: '--' and 38 y's for an unknown option, but
// only the value after '--wording='. An ESC, and bytes that are not valid UTF-8 such as the
// encoded surrogate ED A0 80, must come out as \x escapes, so that a message does not pass a
// control sequence on to the terminal. After '--', even '--help' is a plain argument.
TEST(command_line, usage_errors_say_what_was_wrong_and_exit_with_status_2) {
    struct case_ {
        const std::string& program;
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {numwords, {"--foo"}, "unrecognized option '--foo'\n"},
        {numwords, {"--foo=1"}, "unrecognized option '--foo=1'\n"},
        {numwords, {"--help=1"}, "option '--help' doesn't allow an argument\n"},
        {numwords, {"-x"}, "invalid option -- 'x'\n"},
        {numwords, {"foo", "bar"}, "unexpected argument 'foo'\n"},
        {numwords, {"--", "--help"}, "unexpected argument '--help'\n"},
        {numwords, {"\x1b]0;x\x07"}, "unexpected argument '\\x1B]0;x\\x07'\n"},
        {numspell, {"xx", "5"}, "unknown language or locale 'xx'\n" + languages},
        // A huge argument is quoted by its first 40 characters, each escaped as it must be.
        {numspell,
         {std::string(100000, 'x')},
         "unknown language or locale '" + std::string(40, 'x') + "'\n" + languages},
        {numspell,
         {"--wording=" + std::string(100000, '\t')},
         "unknown wording '" + tabs + "': program or standard\n"},
        {numwords,
         {"--" + std::string(100000, 'y')},
         "unrecognized option '--" + std::string(38, 'y') + "'\n"},
        {numspell,
         {"--cp437", "en\x1b[2J"},
         "unknown language or locale 'en\\x1B[2J'\n" + languages},
        {numspell, {"\xed\xa0\x80"}, "unknown language or locale '\\xED\\xA0\\x80'\n" + languages},
        {numspell, {"--\xf8\x80\x80"}, "unrecognized option '--\\xF8\\x80\\x80'\n"},
        {numspell, {"--foo", "en", "5"}, "unrecognized option '--foo'\n"},
        {numspell, {"-5", "en"}, "invalid option -- '5'\n"},
        {numspell,
         {},
         "missing LANG: one of sq (albanian), en (english), fr (french), it (italian), or a "
         "locale of the standard wording\n"},
        {numspell,
         {"--cp437", "--"},
         "missing LANG: one of sq (albanian), en (english), fr (french), it (italian), or a "
         "locale of the standard wording\n"},
    };
    for (const case_& c : cases) {
        // Messages carry the short name although the program is started by its path.
        std::string program = c.program == numwords ? "numwords" : "numspell";
        run_result r = run_program(c.program, c.args);
        // The whole of standard error is compared, so a second message or a changed order fails
        // too.
        EXPECT_EQ(r.err, program + ": " + c.problem + try_help(program));
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 2);
    }
}

TEST(command_line, a_failed_write_of_the_help_is_an_error) {
    for (const std::string& program : {numwords, numspell}) {
        for (const char* option : {"--help", "--version"}) {
            // sh takes the program as $0 and the option as $1, so neither needs quoting inside the
            // script, and exec makes the status the program's own. Writes to /dev/full fail with
            // ENOSPC.
            run_result r =
                run_program("/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", program, option});
            EXPECT_NE(r.err.find(": cannot write standard output: No space left on device\n"),
                      std::string::npos)
                << program << ' ' << option;
            // A failure at run time is 1, apart from the 2 of a usage error.
            EXPECT_EQ(r.status, 1);
        }
    }
}

} // namespace
