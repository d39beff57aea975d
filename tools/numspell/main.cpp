// numspell: whole numbers written out in words, from the command line or standard input.
//
//   numspell [OPTION]... LANG [NUMBER]...
//
// One line of output per number, in UTF-8 unless --cp437 asks for the program's own bytes;
// in the program's own wording (0 to 2147483647) or, with --wording=standard, in the standard
// one (-999999999999999999 to 999999999999999999, ICU's words). A rule set named (--rules), or
// a locale other than the program's four languages, takes the standard wording from the
// spell-out rules, over the whole 64-bit range. A text that is not a number of the wording's
// range gets an empty output line (so lines still match) and a message on standard error; the
// run goes on and ends with status 1.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "core/cp437.h"
#include "core/text.h"
#include "tools/common/command_line.h"
#include "tools/numspell/line_ends.h"
#include "tools/numspell/number_reader.h"
#include "tools/numspell/stream.h"
#include "words/ranges.h"
#include "words/spellout.h"
#include "words/standard.h"
#include "words/words.h"

namespace {

constexpr char program[] = "numspell";

// The most bytes the UTF-8 words of one number of the program's wording take (words/words.h).
constexpr size_t words_utf8_longest = 159;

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

// The locales of the spell-out rules, from their tables, in lines of at most 80 columns.
std::string locale_list() {
    std::string list = " ";
    size_t line_start = 0;
    for (size_t i = 0, count = spellout_locale_count(); i < count; ++i) {
        spellout_name name = spellout_locale(i);
        if (list.size() - line_start + 1 + name.length >= 80) {
            list += "\n ";
            line_start = list.size() - 1;
        }
        list += ' ';
        list.append(name.chars, name.length);
    }
    return list + "\n";
}

// The help's words on the numbers taken, the ranges filled in from words/ranges.h.
constexpr fixed_text<512> numbers_help =
    joined_text<512>("Write each NUMBER, or each line of standard input, out in words, one line\n"
                     "each. A NUMBER is a decimal whole number from 0 to ",
                     decimal_of(program_largest),
                     "; zero gives an\n"
                     "empty line. In the standard wording it is from ",
                     decimal_of(standard_smallest), " to\n", decimal_of(standard_largest),
                     ", a minus sign and 1 to ", decimal_of(decimal_of(standard_largest).length),
                     " digits, in the words of ICU's\n"
                     "spell-out; by a rule set named with --rules, or in a locale other than the\n"
                     "four languages, it is any number from ",
                     decimal_of(spellout_smallest), " to\n", decimal_of(spellout_largest), ".\n");
static_assert(numbers_help.length < numbers_help.capacity, "the help is cut");

std::string help_text() {
    return "Usage: numspell [OPTION]... LANG [NUMBER]...\n" + std::string(numbers_help.chars) +
           "\n"
           "LANG names the language by its code or its English name, in any case:\n"
           "  " +
           language_list() +
           ";\n"
           "or, in the standard wording, the locale as ICU names it (de, de_AT, pt-BR,\n"
           "sr_Latn), with ICU's fallback (de_AT to de), one of:\n" +
           locale_list() +
           "\n"
           "  --cp437            write code page 437 bytes instead of UTF-8 (the four\n"
           "                     languages, without --rules)\n"
           "  --rules=NAME       the standard wording by the locale's spell-out rule set\n"
           "                     NAME (spellout-ordinal, spellout-cardinal-feminine,\n"
           "                     ..., with or without its %; a wrong one gets the list)\n"
           "  --wording=WORDING  program (the default for the four languages, without a\n"
           "                     rule set: the program's own words) or standard (the\n"
           "                     default otherwise)\n"
           "  --help             display this help and exit\n"
           "  --version          output version information and exit\n"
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

// What the arguments chose: one of the four languages, or a speller and rule set of the
// spell-out rules (wording::spellout).
struct choice {
    const words_language* lang = &words_languages[0];
    int speller = -1;
    int rule_set = -1;
    wording w = wording::program;
    bool cp437 = false;
};

// Writes one output line per number: its words, or for a rejected text a message and an empty
// line. Each call returns false once standard output has failed; the run stops there.

class speller {
public:
    explicit speller(const choice& c)
        : lang_(*c.lang), standard_lang_(standard_language(c.lang - words_languages)),
          standard_writer_(standard_words_writer(standard_lang_)), cp437_(c.cp437), wording_(c.w),
          speller_(int16_t(c.speller)), rule_set_(int16_t(c.rule_set)) {}

    // A number from 0 to 2147483647.
    bool spell(int32_t value) {
        char* at = out_.reserve(words_utf8_room);
        if (at == nullptr)
            return false;
        size_t n;
        if (cp437_) {
            words_text words = lang_.spell(value);
            memcpy(at, words.chars, size_t(words.length));
            n = size_t(words.length);
        } else {
            n = size_t(lang_.spell_utf8(value, at));
        }
        at[n] = '\n';
        out_.commit(n + 1);
        return true;
    }

    // A number from -999999999999999999 to 999999999999999999, in the standard wording; any
    // number by the spell-out rules.
    bool spell(int64_t value) {
        if (wording_ == wording::spellout)
            return spell_by_rules(value);
        char* at = out_.reserve(standard_words_room);
        if (at == nullptr)
            return false;
        size_t n = standard_words_unchecked(value, standard_lang_, at);
        if (cp437_)
            n = to_cp437(at, n);
        at[n] = '\n';
        out_.commit(n + 1);
        return true;
    }

    // A batch of numbers (at most batch_size), each as above. Not inlined, as the loop that
    // reads the lines is not (spell_block).
    static constexpr size_t batch_size = 64;
    [[gnu::noinline]] bool spell_batch(const int32_t* values, size_t count) {
        if (cp437_) {
            for (size_t i = 0; i < count; ++i)
                if (!spell(values[i]))
                    return false;
            return true;
        }
        // One reservation for the whole batch, as below: the words of a number take at most
        // words_utf8_longest bytes, the writer's moves reach words_utf8_room.
        static_assert(batch_size * (words_utf8_longest + 1) + words_utf8_room <=
                      output_buffer::capacity / 10);
        char* begin = out_.reserve(batch_size * (words_utf8_longest + 1) + words_utf8_room);
        if (begin == nullptr)
            return false;
        char* at = begin;
        auto write = lang_.spell_utf8;
        for (size_t i = 0; i < count; ++i) {
            at += write(values[i], at);
            *at++ = '\n';
        }
        out_.commit(size_t(at - begin));
        return true;
    }
    [[gnu::noinline]] bool spell_batch(const int64_t* values, size_t count) {
        if (cp437_ || wording_ == wording::spellout) {
            for (size_t i = 0; i < count; ++i)
                if (!spell(values[i]))
                    return false;
            return true;
        }
        // One reservation for the whole batch: the words of a number take at most
        // standard_words_longest bytes and its line end one more, and the writer's moves reach
        // standard_words_room bytes past where it starts.
        static_assert(batch_size * (standard_words_longest + 1) + standard_words_room <=
                      output_buffer::capacity / 10);
        char* begin = out_.reserve(batch_size * (standard_words_longest + 1) + standard_words_room);
        if (begin == nullptr)
            return false;
        char* at = begin;
        for (size_t i = 0; i < count; ++i) {
            at += standard_writer_(values[i], at);
            *at++ = '\n';
        }
        out_.commit(size_t(at - begin));
        return true;
    }

    // Any text, as the number reader took it.
    bool spell(const number_reader& number) {
        if (number.valid())
            return number.chosen_wording() == wording::program ? spell(int32_t(number.value()))
                                                               : spell(number.value());
        rejected_ = true;
        char* message = messages_.room(rejection_size);
        if (message == nullptr || !messages_.send(format_rejection(number, message)))
            return false;
        char* at = out_.reserve(1);
        if (at == nullptr)
            return false;
        *at = '\n';
        out_.commit(1);
        return true;
    }

    // Writes out the lines so far; false when standard output has failed.
    bool flush() { return out_.flush(); }

    // Writes out everything held and reports a failed write, once; false when there was one.
    bool finish() {
        bool written = out_.flush();
        messages_.flush();
        if (!written && !failure_reported_)
            report_failure("cannot write standard output", out_.error());
        failure_reported_ = !written;
        return written;
    }

    bool rejected() const { return rejected_; }
    wording chosen_wording() const { return wording_; }

private:
    // Room that holds the words of almost every value by the spell-out rules; longer ones are
    // written again in room of their size.
    static constexpr size_t rules_room = 1024;

    bool spell_by_rules(int64_t value) {
        char* at = out_.reserve(rules_room);
        if (at == nullptr)
            return false;
        size_t n = spellout_format(value, speller_, rule_set_, at, rules_room);
        if (n >= rules_room) {
            at = out_.reserve(n + 1);
            if (at == nullptr)
                return false;
            spellout_format(value, speller_, rule_set_, at, n + 1);
        }
        at[n] = '\n';
        out_.commit(n + 1);
        return true;
    }

    // Turns the UTF-8 words at `at` (only characters code page 437 has) into code page 437 in
    // place; returns their new length.
    static size_t to_cp437(char* at, size_t n) {
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            unsigned char c = static_cast<unsigned char>(at[i]);
            if (c >= 0xC0 && i + 1 < n) {
                uint32_t code_point = uint32_t(c & 0x1F) << 6 | (uint8_t(at[++i]) & 0x3F);
                c = cp437_of_unicode(code_point);
            }
            at[kept++] = char(c);
        }
        return kept;
    }

    const words_language& lang_;
    standard_language standard_lang_;
    standard_writer standard_writer_;
    bool cp437_;
    wording wording_;
    bool rejected_ = false;
    bool failure_reported_ = false;
    // Two bytes each (the tables hold about a hundred spellers and a thousand rule sets), in
    // the room left before the output buffer: the four languages' loops are as fast as they
    // were with the buffer where it was.
    int16_t speller_;
    int16_t rule_set_;
    output_buffer out_;
    message_channel messages_{out_};
};

// Standard input is read in blocks of this size; a longer line is read through in parts.
constexpr size_t input_capacity = 1 << 20;
// The line-end and digit scans read up to this many bytes past a block's end, and the fast
// reader up to this many before a line's end (the block's first line too).
constexpr size_t input_overread = 64;
constexpr size_t input_underread = 32;

// Feeds the last bytes of a line in the input block to `number`; a CR just before the line end
// is not part of the text.
void feed_line(number_reader& number, const char* begin, const char* end) {
    number.feed_padded(begin, end > begin && end[-1] == '\r' ? end - 1 : end);
}

// Where the text of a line in the block ends, its LF at `lf`: there, or at a CR before it.
const char* text_end(const char* lf) {
    return lf[-1] == '\r' ? lf - 1 : lf;
}

// Writes out the lines of a block from `p` to `end`, each ended by its LF (the 64 bytes after
// `end` readable): the common lines of the wording by the reader's fast path, a batch at a
// time, the others whole by `number`. Returns where the block's unfinished last line starts,
// or nullptr when a write failed. A function of its own that calls the writing of a batch,
// neither inlined into the other nor into the reading of the blocks, so that the loop over the
// lines has the registers to itself: the program's wording is some 5 % faster.
template <typename Value>
[[gnu::noinline]] const char* spell_block(speller& s, number_reader& number, const char* p,
                                          const char* end) {
    line_ends ends(p, end);
    for (;;) {
        // Common lines are read a batch at a time and then written, so that reading one line
        // and writing another do not wait for each other.
        constexpr size_t batch = speller::batch_size;
        Value values[batch];
        size_t count = 0;
        const char* lf = nullptr;
        while (count < batch && (lf = ends.next()) != nullptr &&
               read_common_line(p, text_end(lf), values[count])) {
            p = lf + 1;
            ++count;
        }
        if (count > 0 && !s.spell_batch(values, count))
            return nullptr;
        if (count == batch)
            continue;
        if (lf == nullptr)
            return p;
        number.read_line(p, text_end(lf));
        if (!s.spell(number))
            return nullptr;
        p = lf + 1;
    }
}

// Reads standard input to its end, one number a line: the common lines of the wording by the
// reader's fast path, into `Value`, the others whole by the number reader. Returns false when
// it stopped on a failed read or write.
template <typename Value>
bool spell_lines(speller& s) {
    bool interactive = isatty(STDIN_FILENO) == 1;
    // The scans read ahead of the block and behind it.
    static char room[input_underread + input_capacity + input_overread];
    char* const input = room + input_underread;
    number_reader number(s.chosen_wording());
    size_t kept = 0;        // an unfinished line, moved to the front of the block
    bool continued = false; // the unfinished line began in an earlier block, `number` has it
    for (;;) {
        // The lines so far go out before the wait for more input, so that a slow writer's
        // lines do not sit in the buffer (from a terminal they went out line by line).
        if (!interactive && !ready_to_read(STDIN_FILENO) && !s.flush())
            return false;
        long n = read_some(STDIN_FILENO, input + kept, input_capacity - kept);
        if (n < 0) {
            int error = errno;
            s.finish();
            report_failure("cannot read standard input", error);
            return false;
        }
        if (n == 0)
            break;
        char* end = input + kept + n;
        const char* p = input;
        if (continued) {
            const char* line_end = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
            if (line_end == nullptr) {
                // Still more of a line longer than the block; a CR at the end may be the start
                // of its line end, so it waits for the next block.
                kept = end[-1] == '\r' ? 1 : 0;
                number.feed_padded(p, end - kept);
                input[0] = '\r';
                continue;
            }
            feed_line(number, p, line_end);
            if (!s.spell(number))
                return false;
            continued = false;
            p = line_end + 1;
        }
        p = spell_block<Value>(s, number, p, end);
        if (p == nullptr)
            return false;
        kept = size_t(end - p);
        memmove(input, p, kept);
        if (kept == input_capacity) {
            // A line longer than the block: the reader takes it in parts, as it comes.
            number.reset();
            continued = true;
            kept = input[kept - 1] == '\r' ? 1 : 0;
            number.feed_padded(input, input + input_capacity - kept);
            input[0] = '\r';
        }
        if (interactive && !s.flush())
            return false;
    }
    if (kept > 0 || continued) {
        // A last line without its line end.
        if (!continued)
            number.reset();
        feed_line(number, input, input + kept);
        return s.spell(number);
    }
    return true;
}

int usage_error(const std::string& problem) {
    return finish_with(program, STDERR_FILENO, usage_error_text(program, problem), status_usage);
}

// "spellout-numbering-year, spellout-numbering, ...": the public rule sets of `speller`.
std::string rule_set_list(int speller) {
    std::string list;
    for (size_t i = 0, count = spellout_rule_set_count(speller); i < count; ++i) {
        spellout_name name = spellout_rule_set_name(speller, i);
        if (i > 0)
            list += ", ";
        list.append(name.chars, name.length);
    }
    return list;
}

// The speller of the spell-out rules for LANG: one of the four languages by its code or its
// English name, or a locale as ICU names it; -1 for none.
int speller_of(const char* name, const words_language* four) {
    const char* locale = four != nullptr ? four->code : name;
    return spellout_speller(locale, strlen(locale));
}

// Reads the options and the language. Returns the status to end with, or -1 to go on with
// `arg` at the first number.
int read_arguments(int argc, char** argv, choice& c, int& arg) {
    enum : int { option_cp437 = 256, option_help, option_version, option_rules, option_wording };
    static const struct option options[] = {{"cp437", no_argument, nullptr, option_cp437},
                                            {"help", no_argument, nullptr, option_help},
                                            {"rules", required_argument, nullptr, option_rules},
                                            {"version", no_argument, nullptr, option_version},
                                            {"wording", required_argument, nullptr, option_wording},
                                            {nullptr, 0, nullptr, 0}};
    std::string problem;
    bool wording_given = false;
    const char* rules = nullptr;
    for (int o; (o = next_option(argc, argv, options, problem)) != -1;) {
        if (o == option_help)
            return finish_with(program, STDOUT_FILENO, help_text(), status_ok);
        if (o == option_version)
            return finish_with(program, STDOUT_FILENO, version_text(program), status_ok);
        if (o == option_cp437) {
            c.cp437 = true;
        } else if (o == option_rules) {
            rules = optarg;
        } else if (o == option_wording) {
            wording_given = true;
            if (strcmp(optarg, "program") == 0)
                c.w = wording::program;
            else if (strcmp(optarg, "standard") == 0)
                c.w = wording::standard;
            else
                return usage_error("unknown wording " + quoted_rejected(optarg) +
                                   ": program or standard");
        } else {
            return usage_error(problem);
        }
    }
    arg = optind;
    if (arg >= argc)
        return usage_error("missing LANG: one of " + language_list() +
                           ", or a locale of the standard wording");
    const char* name = argv[arg++];
    const words_language* four = find_language(name);
    if (four != nullptr && rules == nullptr) {
        c.lang = four;
        return -1;
    }
    // The spell-out rules: a rule set named, or a locale beyond the four.
    int speller = speller_of(name, four);
    if (speller < 0)
        return usage_error("unknown language or locale " + quoted_rejected(name) +
                           "\nLanguages: " + language_list() +
                           "; the standard wording's locales: see numspell --help");
    if (wording_given && c.w == wording::program)
        return usage_error(rules != nullptr
                               ? "--rules is for the standard wording, not the program's"
                               : "the program wording has only sq, en, fr and it: " +
                                     quoted_rejected(name) + " takes --wording=standard");
    c.speller = speller;
    c.rule_set = rules == nullptr ? spellout_default_rule_set(speller)
                                  : spellout_rule_set(speller, rules, strlen(rules));
    if (c.rule_set < 0)
        return usage_error("unknown rule set " + quoted_rejected(rules) + " for " +
                           quoted_rejected(name) + "\nRule sets: " + rule_set_list(speller));
    if (c.cp437)
        return usage_error("--cp437 is for the four languages, without --rules");
    c.w = wording::spellout;
    return -1;
}

// Writes out each of the `count` numbers given, or with none each line of standard input.
int spell_all(const choice& c, int count, char** numbers) {
    static speller s(c);
    widen_pipe(STDOUT_FILENO);
    bool completed = true;
    if (count > 0) {
        number_reader number(c.w);
        for (int i = 0; i < count && completed; ++i) {
            number.reset();
            number.feed(numbers[i], numbers[i] + strlen(numbers[i]));
            completed = s.spell(number);
        }
    } else {
        widen_pipe(STDIN_FILENO);
        completed = c.w == wording::program ? spell_lines<int32_t>(s) : spell_lines<int64_t>(s);
    }
    if (!s.finish() || !completed)
        return status_rejected;
    return s.rejected() ? status_rejected : status_ok;
}

} // namespace

int main(int argc, char** argv) {
    choice c;
    int arg = 1;
    if (int status = read_arguments(argc, argv, c, arg); status != -1)
        return status;

    return spell_all(c, argc - arg, argv + arg);
}
