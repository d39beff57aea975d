// numspell as users run it: arguments, standard input, messages and exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tools/numspell/number_reader.h"

namespace {

// Runs numspell with `args` and `input` as its standard input.
run_result run_numspell(const std::vector<std::string>& args, const std::string& input = "") {
    // Starts a new process for each call, so no state carries over between cases. Without `input`,
    // standard input is at its end from the start.
    return run_program(NUMSPELL_PATH, args, input);
}

// Takes the text as it should appear in the message, already escaped and cut by the caller. The
// range is that of the program wording; the standard wording has its own.
std::string rejection(const std::string& text) {
    return "numspell: '" + text + "': not a whole number from 0 to 2147483647\n";
}

// Languages go by code or English name in either case. Zero has no words in this wording, so "0"
// gives an empty line without a message. Byte 89 is the e with diaeresis in code page 437.
TEST(numspell, spells_its_arguments) {
    struct case_ {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"fr", "1001"}, "mille un\n"},
        {{"sq", "2147483647"},
         "dy miliardë e njëqind e dyzet e shtatë milionë e katërqind e tetëdhjetë e tre mijë e "
         "gjashtëqind e dyzet e shtatë\n"},
        {{"--cp437", "sq", "1"}, "nj\x89\n"},
        {{"en", "0", "1", " 21 ", "\t7"}, "\none\ntwenty-one\nseven\n"},
        {{"English", "0000000009"}, "nine\n"},
        {{"ALBANIAN", "2"}, "dy\n"},
        {{"It", "21"}, "ventuno\n"},
        {{"french", "80"}, "quatre-vingts\n"},
        {{"--", "en", "3"}, "three\n"},
        // "--" ends the options wherever it stands, once.
        {{"en", "--", "5"}, "five\n"},
        {{"en", "4", "--", "5"}, "four\nfive\n"},
        {{"--cp437", "sq", "--", "1"}, "nj\x89\n"},
    };
    for (const case_& c : cases) {
        run_result r = run_numspell(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

// A rejected argument still gives an empty line, which keeps output lines in step with arguments:
// five empty ones, "four", then one for "+3". The later success does not clear status 1, and "-5"
// counts as a bad number rather than an unknown option.
TEST(numspell, rejects_what_is_not_a_whole_number_and_goes_on) {
    run_result r = run_numspell({"en", "12abc", "-5", "2147483648", "", "1 2", "4", "+3"});
    EXPECT_EQ(r.out, "\n\n\n\n\nfour\n\n");
    EXPECT_EQ(r.err, rejection("12abc") + rejection("-5") + rejection("2147483648") +
                         rejection("") + rejection("1 2") + rejection("+3"));
    EXPECT_EQ(r.status, 1);
}

// The first "--" is used up wherever it stands, so a second one is a text to reject. The rows have
// at least three arguments, which the label args[2] relies on.
TEST(numspell, after_the_end_of_the_options_a_dash_is_a_number_to_reject) {
    struct case_ {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    } cases[] = {
        {{"en", "--", "-5"}, "\n", rejection("-5")},
        {{"en", "--", "--cp437"}, "\n", rejection("--cp437")},
        {{"--", "en", "--", "5"}, "\nfive\n", rejection("--")},
        {{"en", "--", "--", "5"}, "\nfive\n", rejection("--")},
    };
    for (const case_& c : cases) {
        run_result r = run_numspell(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[2];
        EXPECT_EQ(r.err, c.err) << c.args[2];
        EXPECT_EQ(r.status, 1);
    }
}

TEST(numspell, reads_lines_when_given_no_numbers) {
    // Both "0" and 99999999999 give empty lines, and the messages alone tell them apart. The
    // blanks and the CR around 2 are dropped, and the last line counts without a line end.
    run_result r = run_numspell({"en"}, "1\n\n  2\t\r\n0\n99999999999\n3");
    EXPECT_EQ(r.out, "one\n\ntwo\n\n\nthree\n");
    EXPECT_EQ(r.err, rejection("") + rejection("99999999999"));
    EXPECT_EQ(r.status, 1);
}

// Input without a byte holds no line at all, unlike "\n", which is one empty line to reject.
TEST(numspell, empty_input_gives_no_output) {
    run_result r = run_numspell({"it"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

// The cut leaves no mark in the message, and the rest of the long line is passed over, so 5 is
// read as a line of its own.
TEST(numspell, a_huge_line_is_quoted_cut_to_forty_characters) {
    std::string digits(1000000, '7');
    run_result r = run_numspell({"fr"}, digits + "\n5\n");
    EXPECT_EQ(r.out, "\ncinq\n");
    EXPECT_EQ(r.err, rejection(std::string(40, '7')));
    EXPECT_EQ(r.status, 1);
}

// Size is judged by value, not by length: 100002 digits that are worth 12 are accepted.
TEST(numspell, leading_zeros_do_not_make_a_number_too_big) {
    run_result r = run_numspell({"en"}, std::string(100000, '0') + "12\n");
    EXPECT_EQ(r.out, "twelve\n");
    EXPECT_EQ(r.status, 0);
}

TEST(numspell, control_bytes_in_a_rejected_text_are_escaped) {
    // The second text is split in two literals because a hex escape takes in every hex digit that
    // follows, so the 2 would join 9b. The last is valid UTF-8 for U+009B, a control character,
    // and is escaped all the same.
    run_result r = run_numspell({"en", "\x1b[31m\\",
                                 "\x9b"
                                 "2J",
                                 "caf\xc3\xa9\x01", "\xc2\x9b"});
    // The backslash itself is doubled, so a typed backslash cannot be confused with an escape. The
    // accented letter is printable and stays as it is.
    EXPECT_EQ(r.err, rejection("\\x1B[31m\\\\") + rejection("\\x9B2J") +
                         rejection("caf\xc3\xa9\\x01") + rejection("\\xC2\\x9B"));
    // A CR counts as part of the line end just before LF; in the middle of a line it is text and
    // gets escaped.
    run_result lines = run_numspell({"en"}, "a\rb\n");
    EXPECT_EQ(lines.err, rejection("a\\rb"));
}

TEST(numspell, bytes_that_are_not_utf8_are_escaped) {
    // Lead bytes F5 to FF, a surrogate, a code point above U+10FFFF, F8 before two
    // continuation bytes; beside them the largest code point and one of two bytes, kept.
    run_result r = run_numspell({"en", "\xf5\x80\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                 "\xf8\x80\x80", "\xff", "\xf4\x8f\xbf\xbf\xc3\xa9"});
    // ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000, one past the limit. A refused
    // sequence is escaped byte by byte, while U+10FFFF passes through.
    EXPECT_EQ(r.err, rejection("\\xF5\\x80\\x80\\x80") + rejection("\\xED\\xA0\\x80") +
                         rejection("\\xF4\\x90\\x80\\x80") + rejection("\\xF8\\x80\\x80") +
                         rejection("\\xFF") + rejection("\xf4\x8f\xbf\xbf\xc3\xa9"));
    EXPECT_EQ(r.status, 1);
}

TEST(numspell, usage_errors_exit_with_status_2) {
    // No language, an unknown language, an unknown option, and an option with no language after
    // it.
    const std::vector<std::string> cases[] = {{}, {"de", "1"}, {"--bogus", "en", "1"}, {"--cp437"}};
    for (const auto& args : cases) {
        run_result r = run_numspell(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The leading line end in the searched text makes sure that a message line comes before
        // the hint.
        EXPECT_NE(r.err.find("\nTry 'numspell --help' for more information.\n"), std::string::npos);
    }
}

TEST(numspell, help_goes_to_standard_output) {
    run_result r = run_numspell({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: numspell", 0), 0u);
    EXPECT_EQ(r.err, "");
}

// Feeds the reader directly, without a process. A line end is not a blank here: "\n1" is refused,
// so lines must be split before their characters are fed.
TEST(number_reader, accepts_whole_numbers_with_blanks_around) {
    struct case_ {
        const char* text;
        bool valid;
        int32_t value;
    } cases[] = {
        {"0", true, 0},           {"2147483647", true, 2147483647},
        {" \t12 \t", true, 12},   {"007", true, 7},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0},           {"  ", false, 0},
        {"1 2", false, 0},        {"-1", false, 0},
        {"+1", false, 0},         {"1e3", false, 0},
        {"\n1", false, 0},
    };
    for (const case_& c : cases) {
        number_reader number;
        for (const char* p = c.text; *p != 0; ++p)
            number.feed(*p);
        EXPECT_EQ(number.valid(), c.valid) << '"' << c.text << '"';
        // The value is compared for valid texts alone; the 0 in the other rows is a filler.
        if (c.valid) {
            EXPECT_EQ(number.value(), c.value) << c.text;
        }
    }
}

// The limit is 18 digits after leading zeros, although 1000000000000000000 would still fit in an
// int64_t. The sign must touch the digits, so "- 1" fails while " -12 " passes.
TEST(number_reader, the_standard_wording_takes_a_minus_sign_and_18_digits) {
    struct case_ {
        const char* text;
        bool valid;
        int64_t value;
    } cases[] = {
        {"-999999999999999999", true, -999999999999999999},
        {"999999999999999999", true, 999999999999999999},
        {"1000000000000000000", false, 0},
        {"-1000000000000000000", false, 0},
        {"00000000000000000000007", true, 7},
        {" -12 ", true, -12},
        {"-0", true, 0},
        {"- 1", false, 0},
        {"--1", false, 0},
        {"-", false, 0},
        {"1-", false, 0},
        {"+1", false, 0},
    };
    for (const case_& c : cases) {
        number_reader number(wording::standard);
        for (const char* p = c.text; *p != 0; ++p)
            number.feed(*p);
        EXPECT_EQ(number.valid(), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(number.value(), c.value) << c.text;
        }
    }
}

TEST(numspell, the_standard_wording_on_request) {
    // Begins with the quote that closes the rejected text, so a row puts the program name and the
    // text in front of it.
    std::string standard_rejection =
        "': not a whole number from -999999999999999999 to 999999999999999999\n";
    // The wording decides what is valid as well as the words: zero is spelled out and "-5"
    // accepted under standard, while "-1" is rejected under program.
    struct case_ {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--wording=standard", "en", "2147483647", "-1000000000000", "0"},
         "two billion one hundred forty-seven million four hundred eighty-three thousand six "
         "hundred forty-seven\nminus one trillion\nzero\n",
         ""},
        {{"--wording=standard", "it", "21"}, "ventuno\n", ""},
        {{"--wording=standard", "--cp437", "sq", "-5", "0"}, "minus pes\x89\nzero\n", ""},
        {{"--wording=program", "en", "21"}, "twenty-one\n", ""},
        {{"--wording=standard", "fr", "1000000000000000000", "1"},
         "\nun\n",
         "numspell: '1000000000000000000" + standard_rejection},
        {{"--wording=program", "en", "-1"},
         "\n",
         "numspell: '-1': not a whole number from 0 to 2147483647\n"},
    };
    for (const case_& c : cases) {
        run_result r = run_numspell(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
        // A row that expects a message expects status 1 too, even where a later number in it is
        // spelled.
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
    }
    // A bad wording name is a usage error: status 2 and no number spelled, unlike a bad number,
    // which costs its own line and status 1.
    run_result r = run_numspell({"--wording=plain", "en", "1"});
    EXPECT_EQ(r.err, "numspell: unknown wording 'plain': program or standard\n"
                     "Try 'numspell --help' for more information.\n");
    EXPECT_EQ(r.status, 2);
}

} // namespace
