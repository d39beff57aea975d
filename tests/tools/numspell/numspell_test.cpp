// numspell as users run it: arguments, standard input, messages and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tools/common/command_line.h"
#include "tools/numspell/number_reader.h"

namespace {

// Runs numspell with `args` and `input` as its standard input.
run_result run_numspell(const std::vector<std::string>& args, const std::string& input = "") {
    return run_program(NUMSPELL_PATH, args, input);
}

// Builds the whole expected message for one text refused in the program's wording, line end
// included, so that messages can be joined with + in the order of the texts. `text` is put in as
// it stands: a caller must pass it already escaped and cut, as the message would show it.
std::string rejection(const std::string& text) {
    return "numspell: '" + text + "': not a whole number from 0 to 2147483647\n";
}

// Zero is a valid number that has no words in this wording: `en 0 1` gives an empty line and then
// "one", with no message and status 0. An empty line alone therefore does not mean a rejected
// text; only standard error and the exit status tell the two apart.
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
        // The label needs a first argument, so a case added here must not have an empty list.
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

TEST(numspell, rejects_what_is_not_a_whole_number_and_goes_on) {
    // Output line n answers argument n, because a rejected text leaves an empty line in its place:
    // seven arguments give seven line ends, with "four" on the sixth, and six messages. "-5"
    // stands before any "--", yet it is judged as a number and not refused as an unknown option.
    run_result r = run_numspell({"en", "12abc", "-5", "2147483648", "", "1 2", "4", "+3"});
    EXPECT_EQ(r.out, "\n\n\n\n\nfour\n\n");
    EXPECT_EQ(r.err, rejection("12abc") + rejection("-5") + rejection("2147483648") +
                         rejection("") + rejection("1 2") + rejection("+3"));
    // Status 1 means that some text was rejected while the rest was still spelled; a run refused
    // for its arguments ends with 2 and prints no words.
    EXPECT_EQ(r.status, 1);
}

// Only the first "--" ends the options. In `-- en -- 5` the one before the language has done so
// already, which makes the second a text to reject, and "--cp437" after a "--" no longer sets
// anything.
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
        // Three of the four cases begin with "en", so the third argument is the label; each case
        // must have at least three.
        EXPECT_EQ(r.out, c.out) << c.args[2];
        EXPECT_EQ(r.err, c.err) << c.args[2];
        EXPECT_EQ(r.status, 1);
    }
}

TEST(numspell, reads_lines_when_given_no_numbers) {
    // Six lines, the last without a line end. The blanks, tab and CR around the 2 are dropped. The
    // two empty lines before "three" come from 0, which is valid, and from 99999999999, which is
    // not, so only the second has a message.
    run_result r = run_numspell({"en"}, "1\n\n  2\t\r\n0\n99999999999\n3");
    EXPECT_EQ(r.out, "one\n\ntwo\n\n\nthree\n");
    EXPECT_EQ(r.err, rejection("") + rejection("99999999999"));
    EXPECT_EQ(r.status, 1);
}

TEST(numspell, empty_input_gives_no_output) {
    // No input is not the same as one empty line: here there is no line at all, so nothing is
    // printed and the status is 0, while a lone line end would be rejected as an empty text.
    run_result r = run_numspell({"it"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

TEST(numspell, a_huge_line_is_quoted_cut_to_forty_characters) {
    std::string digits(1000000, '7');
    run_result r = run_numspell({"fr"}, digits + "\n5\n");
    // The long line yields exactly one empty line and one message. The 5 after it shows that the
    // rest of the digits was passed over up to the line end and not taken for further lines.
    EXPECT_EQ(r.out, "\ncinq\n");
    EXPECT_EQ(r.err, rejection(std::string(40, '7')));
    EXPECT_EQ(r.status, 1);
}

TEST(numspell, leading_zeros_do_not_make_a_number_too_big) {
    // The text has 100002 digits but is worth 12, so a number may not be refused for its length,
    // only for its digits after the leading zeros.
    run_result r = run_numspell({"en"}, std::string(100000, '0') + "12\n");
    EXPECT_EQ(r.out, "twelve\n");
    EXPECT_EQ(r.status, 0);
}

TEST(numspell, control_bytes_in_a_rejected_text_are_escaped) {
    // "\x9b" and "2J" are separate literals because a hex escape takes in each hex digit that
    // follows: joined, they would begin with \x9b2, which does not fit in a char.
    run_result r = run_numspell({"en", "\x1b[31m\\",
                                 "\x9b"
                                 "2J",
                                 "caf\xc3\xa9\x01", "\xc2\x9b"});
    // A backslash is doubled, so an escape made by the message cannot be confused with the same
    // characters typed by the user. C3 A9 is a printable é and stays as it is; C2 9B is
    // well-formed UTF-8 too, but for the control character U+009B, so both of its bytes are
    // escaped.
    EXPECT_EQ(r.err, rejection("\\x1B[31m\\\\") + rejection("\\x9B2J") +
                         rejection("caf\xc3\xa9\\x01") + rejection("\\xC2\\x9B"));
    // This CR has a letter after it and not the LF, so it belongs to the text and not to the line
    // end, and it shows as \r rather than in hex.
    run_result lines = run_numspell({"en"}, "a\rb\n");
    EXPECT_EQ(lines.err, rejection("a\\rb"));
}

TEST(numspell, bytes_that_are_not_utf8_are_escaped) {
    // Lead bytes F5 to FF, a surrogate, a code point above U+10FFFF, F8 before two
    // continuation bytes; beside them the largest code point and one of two bytes, kept.
    run_result r = run_numspell({"en", "\xf5\x80\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                 "\xf8\x80\x80", "\xff", "\xf4\x8f\xbf\xbf\xc3\xa9"});
    // Each byte of a malformed sequence gets an escape of its own, so F5 80 80 80 shows as four.
    // ED A0 80 would decode to U+D800 and F4 90 80 80 to U+110000, one past the last code point;
    // F4 8F BF BF is U+10FFFF itself and is kept.
    EXPECT_EQ(r.err, rejection("\\xF5\\x80\\x80\\x80") + rejection("\\xED\\xA0\\x80") +
                         rejection("\\xF4\\x90\\x80\\x80") + rejection("\\xF8\\x80\\x80") +
                         rejection("\\xFF") + rejection("\xf4\x8f\xbf\xbf\xc3\xa9"));
    EXPECT_EQ(r.status, 1);
}

TEST(numspell, usage_errors_exit_with_status_2) {
    const std::vector<std::string> cases[] = {
        {}, {"xx", "1"}, {"--bogus", "en", "1"}, {"--cp437"}, {"--wording=program", "de", "1"}};
    // The first case is an empty list, so the checks below carry no args[0] label: reading it
    // would be out of bounds.
    for (const auto& args : cases) {
        run_result r = run_numspell(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The leading line end in the searched text requires another line before the hint, so a
        // run that printed the hint without saying what was wrong would fail.
        EXPECT_NE(r.err.find("\nTry 'numspell --help' for more information.\n"), std::string::npos);
    }
}

TEST(numspell, help_goes_to_standard_output) {
    run_result r = run_numspell({"--help"});
    EXPECT_EQ(r.status, 0);
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the text starts with the usage line.
    EXPECT_EQ(r.out.rfind("Usage: numspell", 0), 0u);
    EXPECT_EQ(r.err, "");
}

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
        // A reader made without a wording keeps the program's limits, 0 to 2147483647 and no minus
        // sign. Each case has a fresh one, so no reset is needed.
        number_reader number;
        for (const char* p = c.text; *p != 0; ++p)
            number.feed(*p);
        // Nothing tells the reader that the text is over: valid() must be right after whichever
        // byte came last, and before the first one too, as the empty text and the one of blanks
        // only require.
        EXPECT_EQ(number.valid(), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            // The value is compared only for a valid number; the 0 in the rejected cases is a
            // filler that is not checked.
            EXPECT_EQ(number.value(), c.value) << c.text;
        }
    }
}

TEST(number_reader, the_spellout_rules_take_the_whole_64_bit_range) {
    // The limit depends on the sign: 9223372036854775808 is valid with a minus and one too big
    // without it. 18446744073709551616 is 2^64, which 64-bit arithmetic would wrap to 0, so the
    // overflow has to be noticed while the digits are taken in, not from the final value.
    struct case_ {
        const char* text;
        bool valid;
        int64_t value;
    } cases[] = {
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"18446744073709551616", false, 0},
        {"-18446744073709551616", false, 0},
        {"000009223372036854775807", true, INT64_MAX},
        {" -1 ", true, -1},
        {"-", false, 0},
        {"+1", false, 0},
    };
    for (const case_& c : cases) {
        number_reader number(wording::spellout);
        // Twice: a reset after a negative number leaves the positive limit.
        for (const char* text : {"-9223372036854775808", c.text}) {
            number.reset();
            for (const char* p = text; *p != 0; ++p)
                number.feed(*p);
        }
        // This stands after the inner loop, so it judges the second text only; the first is there
        // to leave a negative number behind in the reader.
        EXPECT_EQ(number.valid(), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(number.value(), c.value) << c.text;
        }
    }
}

TEST(number_reader, the_standard_wording_takes_a_minus_sign_and_18_digits) {
    // Here the limit is the same for both signs, 18 digits after leading zeros.
    // 18446744073709551617 is 2^64 + 1 and would pass for 1 if the digits were allowed to wrap. A
    // minus sign must come directly before the digits, and "-0" is plain 0.
    struct case_ {
        const char* text;
        bool valid;
        int64_t value;
    } cases[] = {
        {"-999999999999999999", true, -999999999999999999},
        {"999999999999999999", true, 999999999999999999},
        {"1000000000000000000", false, 0},
        {"-1000000000000000000", false, 0},
        // 19 digits whose value wraps around 64 bits when taken in one more step.
        {"9887210006300950666", false, 0},
        {"-9914356440210276826", false, 0},
        {"18446744073709551617", false, 0},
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
    // Begins with the closing quote, so that a case can put "numspell: '" and its text in front.
    std::string standard_rejection =
        "': not a whole number from -999999999999999999 to 999999999999999999\n";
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
        // The first argument names only the wording, which several cases share, so the second is
        // the label.
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
    }
    // An unknown wording stops the run before any number is spelled: status 2, not the 1 of a
    // rejected text.
    run_result r = run_numspell({"--wording=plain", "en", "1"});
    EXPECT_EQ(r.err, "numspell: unknown wording 'plain': program or standard\n"
                     "Try 'numspell --help' for more information.\n");
    EXPECT_EQ(r.status, 2);
}

// Lines of standard input take the fast reader (a minus sign and digits, then the line end)
// or, with a blank before them, the byte-by-byte one: both give the words of the arguments,
// over every length of digits, leading zeros and the neighbours of the limits.
TEST(numspell, the_standard_wording_reads_every_length_of_line_alike) {
    std::vector<std::string> numbers;
    std::string digits = "918273645546372819";
    // Four numbers for each length; for n = 3 they are 918, -819, 999 and 007. The bound must stay
    // the length of `digits`: with a larger n, 18 - n would wrap around and the append would
    // throw.
    for (size_t n = 1; n <= 18; ++n) {
        numbers.push_back(digits.substr(0, n));
        numbers.push_back(std::string("-").append(digits, 18 - n, n));
        numbers.push_back(std::string(n, '9'));
        numbers.push_back(std::string(n - 1, '0') + "7");
    }
    // Of these six, the ones with 19 or more digits after the leading zeros are refused: the
    // first, the second and the last. They are the three messages counted below. The others are
    // worth 42, 0 and 0 however many zeros they have.
    numbers.insert(numbers.end(),
                   {"1000000000000000000", "-9887210006300950666", "0000000000000000000042",
                    "00000000000000000", "-0000000000000000000000", "123456789012345678901"});
    std::string plain, blank;
    std::vector<std::string> args = {"--wording=standard", "fr"};
    for (const std::string& n : numbers) {
        plain += n + "\n";
        // The blank in front keeps the line off the fast reader, and the CR LF adds a line end of
        // two bytes; neither may change the words.
        blank += " " + n + "\r\n";
        args.push_back(n);
    }
    // The run on arguments is the reference for both runs on lines. The two counts guard the
    // reference itself: 18 * 4 + 6 = 78 lines of output, one for each number, and three messages.
    run_result expected = run_numspell(args);
    EXPECT_EQ(std::count(expected.out.begin(), expected.out.end(), '\n'), long(numbers.size()));
    EXPECT_EQ(std::count(expected.err.begin(), expected.err.end(), '\n'), 3);
    run_result fast = run_numspell({"--wording=standard", "fr"}, plain);
    EXPECT_EQ(fast.out, expected.out);
    EXPECT_EQ(fast.err, expected.err);
    run_result slow = run_numspell({"--wording=standard", "fr"}, blank);
    EXPECT_EQ(slow.out, expected.out);
    // Standard error is not compared here, because a message quotes the text with its leading
    // blank and so differs from the one for the argument. The status still shows that something
    // was rejected.
    EXPECT_EQ(slow.status, 1);
}

// The counterpart of `rejection` for runs under the spell-out rules, whose limits are those of
// int64_t and not the 18 digits of the standard wording.
std::string rules_rejection(const std::string& text) {
    return "numspell: '" + text +
           "': not a whole number from -9223372036854775808 to 9223372036854775807\n";
}

// A rule set named, or a locale beyond the four languages: the spell-out rules, over the whole
// 64-bit range, from the arguments and from standard input alike.
TEST(numspell, the_spellout_rules_of_any_locale) {
    // Either a --rules option or a locale such as "ru" brings in these rules without
    // --wording=standard. Rule names work with or without a leading %, and locales in either case
    // of letters. A valid number need not have words: the German ordinal of 9223372036854775807
    // comes out as grouped digits, with no message and status 0.
    struct case_ {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--wording=standard", "--rules=spellout-ordinal", "de", "21"}, "einundzwanzigste\n", ""},
        {{"--rules=%spellout-ordinal", "DE_at", "21"}, "einundzwanzigste\n", ""},
        {{"--wording=standard", "de", "21"}, "einundzwanzig\n", ""},
        {{"ru", "21", "-5"}, "двадцать один\nминус пять\n", ""},
        {{"--rules=spellout-cardinal-feminine", "ru", "21"}, "двадцать одна\n", ""},
        {{"--rules=spellout-numbering-year", "en", "1999"}, "nineteen ninety-nine\n", ""},
        {{"--rules=spellout-ordinal", "English", "21"}, "twenty-first\n", ""},
        {{"--rules=spellout-numbering", "en", "1000000000000000000"},
         "1,000,000,000,000,000,000\n",
         ""},
        {{"--rules=spellout-ordinal", "de", "9223372036854775807", "-9223372036854775808"},
         "9.223.372.036.854.775.807.\n-9.223.372.036.854.775.808\n",
         ""},
        {{"ja", "10001", "9223372036854775808", "1"},
         "一万一\n\n一\n",
         rules_rejection("9223372036854775808")},
        {{"de", "--", "-1"}, "minus eins\n", ""},
    };
    for (const case_& c : cases) {
        // Names the case for all the checks below it. It reads two arguments, so each case must
        // have at least two.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        run_result r = run_numspell(c.args);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
    }
    // Standard input: the fast reader's lines, and those it leaves to the byte-by-byte one (19
    // digits, a blank, a CR), alike.
    run_result lines = run_numspell(
        {"--rules=spellout-cardinal-feminine", "ru"},
        "21\n-9223372036854775808\n 2\r\n9223372036854775807\n0000000000000000000001\nx\n3");
    EXPECT_EQ(lines.out, "двадцать одна\n-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808\n"
                         "две\n9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0807\nодна\n\n"
                         "три\n");
    EXPECT_EQ(lines.err, rules_rejection("x"));
    EXPECT_EQ(lines.status, 1);
}

TEST(numspell, an_unknown_locale_or_rule_set_is_a_usage_error) {
    // The last line common to all these errors; each case holds only what comes before it.
    const std::string try_help = "Try 'numspell --help' for more information.\n";
    // The quoted name is treated like a rejected number: 50 letters are cut to 40, and an escape
    // byte shows as \x1B. "%%lenient-parse" is refused although one % before a rule name is
    // accepted, and it is missing from the list of rule sets that follows.
    struct case_ {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"xx", "1"},
         "numspell: unknown language or locale 'xx'\nLanguages: sq (albanian), en (english), fr "
         "(french), it (italian); the standard wording's locales: see numspell --help\n"},
        {{"--rules=spellout-ordinal", std::string(50, 'x'), "1"},
         "numspell: unknown language or locale '" + std::string(40, 'x') +
             "'\nLanguages: sq (albanian), en (english), fr (french), it (italian); the standard "
             "wording's locales: see numspell --help\n"},
        {{"--rules=spellout-x\x1b[2J", "fr", "1"},
         "numspell: unknown rule set 'spellout-x\\x1B[2J' for 'fr'\nRule sets: "
         "spellout-numbering-year, spellout-numbering, spellout-cardinal-masculine, "
         "spellout-cardinal-feminine, spellout-ordinal-masculine-plural, "
         "spellout-ordinal-masculine, spellout-ordinal-feminine-plural, "
         "spellout-ordinal-feminine\n"},
        {{"--rules=%%lenient-parse", "en", "1"},
         "numspell: unknown rule set '%%lenient-parse' for 'en'\nRule sets: "
         "spellout-numbering-year, spellout-numbering, spellout-numbering-verbose, "
         "spellout-cardinal, spellout-cardinal-verbose, spellout-ordinal, "
         "spellout-ordinal-verbose\n"},
        {{"--wording=program", "--rules=spellout-ordinal", "en", "1"},
         "numspell: --rules is for the standard wording, not the program's\n"},
        {{"--wording=program", "ru", "1"},
         "numspell: the program wording has only sq, en, fr and it: 'ru' takes "
         "--wording=standard\n"},
        {{"--cp437", "de", "1"}, "numspell: --cp437 is for the four languages, without --rules\n"},
        {{"--rules"}, "numspell: option '--rules' requires an argument\n"},
    };
    for (const case_& c : cases) {
        // Only the first argument is named, because the last case has no second one.
        SCOPED_TRACE(c.args[0]);
        run_result r = run_numspell(c.args);
        EXPECT_EQ(r.err, c.err + try_help);
        // The 1 at the end of most cases would be spelled if the arguments were not checked as a
        // whole before any output.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 2);
    }
}

TEST(numspell, help_lists_every_locale_of_the_rules) {
    run_result r = run_numspell({"--help"});
    // The blanks around a name make it match as a whole word: "ru" alone could be found inside
    // some other word of the help. The line end after zh_Hant also requires it to be the last on
    // its line.
    for (const char* locale : {" af ", " de_CH ", " ru ", " sr_Latn ", " zh_Hant\n"})
        EXPECT_NE(r.out.find(locale), std::string::npos) << locale;
    EXPECT_NE(r.out.find("--rules=NAME"), std::string::npos);
}

} // namespace

namespace {

// A text fed to a reader of `w` every way numspell feeds one: whole, in a block with room
// after it, as a line of a block taken at once, byte by byte, and in two parts split at each
// place (as a line across two blocks). Each way must read it alike; returns the reader of the
// whole text.
number_reader read_every_way(const std::string& text, wording w) {
    number_reader whole(w);
    whole.feed(text.data(), text.data() + text.size());
    // Digits follow the text so that a step which counts bytes beyond the given end changes the
    // result: "12" would read as 127 and more. The 48 bytes are also the room that reading in wide
    // steps may need.
    std::string block = text + std::string(48, '7');
    number_reader padded(w), line(w), bytes(w), parts(w);
    padded.feed_padded(block.data(), block.data() + text.size());
    // With an empty text the byte fed here is a 7 from the padding, so a read_line that kept old
    // state would report a valid 7 where nothing was read.
    line.feed(block.data(), block.data() + 1); // read_line starts afresh
    line.read_line(block.data(), block.data() + text.size());
    for (char c : text)
        bytes.feed(c);
    // Two readers agree if both reject, or if both accept the same value; what value() gives for a
    // rejected text is left out of it.
    auto same = [&](const number_reader& r) {
        return r.valid() == whole.valid() && (!r.valid() || r.value() == whole.value());
    };
    EXPECT_TRUE(same(padded)) << '"' << text << "\" in a block";
    EXPECT_TRUE(same(line)) << '"' << text << "\" as a line";
    char quoted[rejection_size], quoted_whole[rejection_size];
    // format_rejection fills the buffer and returns the length, which the string takes as its
    // size, so no closing zero byte is needed. Both readers are asked for the message even when
    // the text is valid.
    EXPECT_EQ(std::string(quoted, format_rejection(line, quoted)),
              std::string(quoted_whole, format_rejection(whole, quoted_whole)))
        << '"' << text << "\" as a line";
    EXPECT_TRUE(same(bytes)) << '"' << text << "\" byte by byte";
    // Both parts are non-empty, so a text of one byte or none is not split at all. The same reader
    // serves each split, hence the reset.
    for (size_t split = 1; split < text.size(); ++split) {
        parts.reset();
        // What lies after the split in `block` is the rest of the text, so reading beyond it would
        // count digits twice: "123" split at 1 must take 1 here and 23 from the next call.
        parts.feed_padded(block.data(), block.data() + split);
        parts.feed(text.data() + split, text.data() + text.size());
        EXPECT_TRUE(same(parts)) << '"' << text << "\" split at " << split;
    }
    return whole;
}

} // namespace

// The reader takes runs of digits and blanks many bytes at a step: runs across the steps'
// edges, leading zeros by the hundred, and digits past the limits by one or by a thousand.
TEST(number_reader, long_runs_read_alike_whole_and_in_parts) {
    std::string zeros(300, '0');
    struct case_ {
        std::string text;
        wording w;
        bool valid;
        int64_t value;
    } cases[] = {
        {zeros + "2147483647", wording::program, true, 2147483647},
        {zeros + "2147483648", wording::program, false, 0},
        {zeros, wording::program, true, 0},
        {std::string(1000, '9'), wording::program, false, 0},
        {"10000000000", wording::program, false, 0},
        {"00000000001000000000", wording::program, true, 1000000000},
        {std::string(999, '0') + "1", wording::program, true, 1},
        {std::string(20, ' ') + "12" + std::string(20, '\t'), wording::program, true, 12},
        {"1234567890123456x", wording::spellout, false, 0},
        {"123456789012345 6", wording::spellout, false, 0},
        {"1234567890123456 ", wording::spellout, true, 1234567890123456},
        {"12\xc3\xa9", wording::program, false, 0},
        {"\xc3\xa9"
         "12",
         wording::program, false, 0},
        {std::string(40, '1') + "\x01", wording::spellout, false, 0},
        {std::string("-") + zeros + "9223372036854775808", wording::spellout, true, INT64_MIN},
        {zeros + "9223372036854775807", wording::spellout, true, INT64_MAX},
        {"92233720368547758070", wording::spellout, false, 0},
        // Nineteen digits fit in 64 bits, twenty do not: each past the limit.
        {"9999999999999999999", wording::spellout, false, 0},
        {"18446744073709551616", wording::spellout, false, 0},
        {std::string("-") + std::string(18, '9'), wording::standard, true, -999999999999999999},
        {std::string("-") + std::string(19, '9'), wording::standard, false, 0},
        {std::string("-") + zeros + " 1", wording::standard, false, 0},
        {"abc", wording::program, false, 0},
        {"", wording::standard, false, 0},
        {" \t", wording::standard, false, 0},
        {"-", wording::standard, false, 0},
        {"- 1", wording::standard, false, 0},
        {"-5", wording::program, false, 0},
        {" -5\t", wording::spellout, true, -5},
        {"99999999999", wording::program, false, 0},
        {"12 3", wording::program, false, 0},
        {"12\x01", wording::program, false, 0},
    };
    for (const case_& c : cases) {
        // read_every_way only shows that the ways agree with one another. The checks below compare
        // the result with the known answer and so catch a mistake that all the ways share.
        number_reader number = read_every_way(c.text, c.w);
        EXPECT_EQ(number.valid(), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(number.value(), c.value) << '"' << c.text << '"';
        }
    }
}

// The message quotes its text by runs of plain characters moved whole: it must show what
// quoting one character at a time shows (quoted_rejected), for plain runs of every length,
// escapes and UTF-8 characters anywhere among them, and the cut at the fortieth character.
TEST(number_reader, the_message_quotes_by_runs_as_by_characters) {
    const std::string pieces[] = {"a",
                                  "~",
                                  " ",
                                  "\\",
                                  "\t",
                                  "\r",
                                  "\x01",
                                  "\x7f",
                                  "\x80",
                                  "\xff",
                                  "\xc3\xa9",
                                  "\xe2\x82\xac",
                                  "\xf0\x9f\x98\x80",
                                  "\xc3",
                                  "\xc2\x9b"};
    // Thirty-nine letters and an é are 40 characters but 41 bytes, so a cut counted in bytes would
    // break the é apart. With 40 letters the é falls just past the cut.
    std::vector<std::string> texts = {"abc", std::string(100, 'x'), std::string(45, '\\'),
                                      std::string(39, 'a') + "\xc3\xa9",
                                      std::string(40, 'a') + "\xc3\xa9"};
    // The piece lands on both sides of offsets 16 and 32, where steps of such widths meet, and
    // around the fortieth character. The 60 letters after it make each text long enough to be cut.
    for (size_t run : {0, 1, 15, 16, 17, 31, 32, 39, 40, 41})
        for (const std::string& piece : pieces)
            texts.push_back(std::string(run, 'q') + piece + std::string(60, 'z'));
    // A fixed seed gives the same 2000 texts in each run, so a failure can be repeated. The
    // arithmetic is meant to wrap at 32 bits.
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        // The top six bits give a count from 0 to 63, so some texts are empty.
        size_t length = (seed = seed * 1103515245 + 12345) >> 26;
        for (size_t k = 0; k < length; ++k) {
            seed = seed * 1103515245 + 12345;
            // The low bits of such a generator repeat after a short period, so they are shifted
            // out. With 15 pieces the pick is 0 to 29: the lower half chooses a piece, the upper
            // half a run of 1 to 7 plain letters, 20 for example giving 20 % 7 + 1 = 7.
            size_t pick = (seed >> 16) % (2 * std::size(pieces));
            text += pick < std::size(pieces) ? pieces[pick] : std::string(pick % 7 + 1, 'p');
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // None of the texts contains a digit, so the reader rejects each of them and the message
        // is one that a user could see.
        number_reader number;
        number.feed(text.data(), text.data() + text.size());
        char message[rejection_size];
        std::string shown(message, format_rejection(number, message));
        EXPECT_EQ(shown, "numspell: " + quoted_rejected(text) +
                             ": not a whole number from 0 to 2147483647\n");
    }
}

// The fast path takes a line whole, counting its digits back from the line's end: whatever
// stands before the line (digits of the line before it) must not count, and every line it
// takes must have the byte reader's value; the lines it leaves are the byte reader's to judge.
TEST(number_reader, the_fast_path_reads_a_line_as_the_reader_does) {
    std::vector<std::string> lines = {"",
                                      "-",
                                      "--1",
                                      "-0",
                                      "0",
                                      "2147483647",
                                      "2147483648",
                                      "4294967296",
                                      "9999999999",
                                      "12345678901",
                                      "0000000001",
                                      "00000000001",
                                      "1a",
                                      "a1",
                                      " 1",
                                      "1 ",
                                      "1\r",
                                      "1/",
                                      "1:",
                                      "1\x80",
                                      "\xb9"
                                      "1",
                                      "-999999999999999999",
                                      "999999999999999999",
                                      "1000000000000000000",
                                      "-1-2"};
    std::string digits = "918273645546372819";
    for (size_t n = 1; n <= 18; ++n) {
        lines.push_back(digits.substr(0, n));
        lines.push_back(std::string("-").append(digits, 18 - n, n));
        // This and the next one put a wrong byte at the last and at the first place of a line, for
        // each length from 1 to 18.
        lines.push_back(digits.substr(0, n - 1) + "x");
        lines.push_back(std::string("x").append(digits, 0, n - 1));
    }
    for (const std::string& line : lines) {
        // The 32 bytes before the line are digits, as another line's would be.
        std::string block = std::string(32, '7') + line + "\n";
        // Starting 32 bytes in leaves room to look back from the end of even an empty line without
        // leaving the block. For the line "5", counting one byte too many would give 75.
        const char* begin = block.data() + 32;
        const char* end = begin + line.size();
        // The type of this variable chooses the rules: 32 bits for the program's wording, 64 bits
        // for the standard one below. No program number is -1, so a call that returned true
        // without storing a value would be noticed.
        int32_t program = -1;
        if (read_common_line(begin, end, program)) {
            number_reader number(wording::program);
            number.feed(begin, end);
            EXPECT_TRUE(number.valid()) << '"' << line << '"';
            EXPECT_EQ(program, number.value()) << '"' << line << '"';
        } else {
            // A line may be left only if it is not a common one; otherwise a path that took
            // nothing would pass. "0000000001" has 10 digits and must be taken, while
            // "00000000001" has 11 and may be left. stoll comes last in the chain, so it sees only
            // 1 to 10 digits and cannot throw.
            EXPECT_FALSE(!line.empty() && line.size() <= 10 &&
                         line.find_first_not_of("0123456789") == std::string::npos &&
                         std::stoll(line) <= 2147483647)
                << '"' << line << '"';
        }
        int64_t standard = -1;
        if (read_common_line(begin, end, standard)) {
            number_reader number(wording::standard);
            number.feed(begin, end);
            EXPECT_TRUE(number.valid()) << '"' << line << '"';
            EXPECT_EQ(standard, number.value()) << '"' << line << '"';
        } else {
            // One minus sign at most is removed: "-" leaves nothing and "--1" leaves "-1", so
            // neither counts as a line that had to be taken. No value check is needed here, since
            // any 18 digits are within the limits.
            std::string magnitude = line.substr(line.rfind('-', 0) == 0 ? 1 : 0);
            EXPECT_FALSE(!magnitude.empty() && magnitude.size() <= 18 &&
                         magnitude.find_first_not_of("0123456789") == std::string::npos)
                << '"' << line << '"';
        }
    }
}
