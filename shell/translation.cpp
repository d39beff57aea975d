// The translation screen.
#include "shell/translation.h"

#include "core/text.h"
#include "platform/console.h"
#include "platform/video.h"
#include "words/ranges.h"
#include "words/words.h"

namespace {

// A run of N blanks as a zero-terminated text.
template <int16_t N>
struct blank_run {
    char chars[N + 1];
    constexpr blank_run() : chars{} {
        for (int16_t i = 0; i < N; ++i)
            chars[i] = ' ';
        chars[N] = 0;
    }
};

// The screen's layout: rows and columns of its texts (1-based).
constexpr int16_t heading_row = 2;
constexpr int16_t question_row = 5;
constexpr int16_t maximum_row = 6;
constexpr int16_t input_row = 7;
constexpr int16_t result_row = 8; // and the row below for the rest of a long result
constexpr int16_t hint_row = 21;
constexpr int16_t low_hint_row = 22; // of the Albanian screen
constexpr int16_t text_column = 24;  // of the heading, the question and the maximum
constexpr int16_t input_column = 39;
constexpr int16_t margin_column = 2; // of the hint and of a result row that is full
// A result line of up to row_width characters is centred in the first centring_width
// columns. A longer one fills the first result row from the margin, and its rest starts in
// the next row at column (split_centring_width - length) / 2: centred as a short line would
// be, one column further left.
constexpr int16_t row_width = 77;
constexpr int16_t centring_width = 79;
constexpr int16_t split_centring_width = 156;

constexpr blank_run<row_width> result_row_blanks;
constexpr blank_run<39> wide_input_blanks;
constexpr blank_run<11> input_blanks;

struct translation_language {
    const char* heading;
    words_text (*translate)(int32_t value);
    int16_t hint_row;
    const char* input_blanks; // written over the echoed input
};

constexpr translation_language languages[] = {
    {"  THE RESULT WILL BE IN ALBANIAN   \n", albanian_words, low_hint_row,
     wide_input_blanks.chars},
    {"   THE RESULT WILL BE IN ENGLISH   \n", english_words, hint_row, input_blanks.chars},
    {"    THE RESULT WILL BE IN FRENCH   \n", french_words, hint_row, input_blanks.chars},
    {"   THE RESULT WILL BE IN ITALIAN   \n", italian_words, hint_row, input_blanks.chars},
};

constexpr char question[] = "Which number you want to translate?\n";
constexpr char hint[] = "Press ENTER to return to initial menu!";
constexpr char rejected[] = "0";

// The largest number translated, in the digits a typed line is compared with.
constexpr fixed_text<21> limit = decimal_of(program_largest);

// "MAX = " and the limit, between the blanks that fill the heading's 35 columns, and a line end.
constexpr fixed_text<37> maximum = joined_text<37>("         MAX = ", limit, "          \n");
static_assert(maximum.length == maximum.capacity, "the maximum fills its row");

// The line typed: at most 10 characters are kept, as many as the limit has.
using input_field = fixed_text<11>;
static_assert(input_field::capacity == limit.length);
// The line typed, " -> " and its words: the longest is 10 + 4 + 144 = 158 characters.
using result_line = fixed_text<200>;

void write_at(int16_t row, int16_t column, const char* text) {
    set_text_position(row, column);
    out_text(text);
}

// A line as long as the limit and above it, compared byte by byte as unsigned bytes, is too
// large; shorter lines never are.
bool above_limit(const input_field& field) {
    if (field.length != limit.length)
        return false;
    for (int16_t i = 0; i < limit.length; ++i)
        if (uint8_t(field.chars[i]) != uint8_t(limit.chars[i]))
            return uint8_t(field.chars[i]) > uint8_t(limit.chars[i]);
    return false;
}

// Leading blanks and tabs, one optional sign, then digits up to the first other character; no
// digits give 0. An accepted field has at most 10 characters and is not above the limit, so
// its digits fit in 31 bits.
int32_t value_of_field(const input_field& field) {
    const char* c = field.chars;
    while (*c == ' ' || *c == '\t')
        ++c;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    uint32_t value = 0;
    for (; *c >= '0' && *c <= '9'; ++c)
        value = value * 10 + uint32_t(*c - '0');
    return int32_t(negative ? 0u - value : value);
}

// Reads one line into `field`; a line that is too long or too large becomes "0". The end of
// the input reads as an empty line.
void read_number_line(input_field& field) {
    console_line line = read_console_line(field.chars, int16_t(sizeof(field.chars)));
    field.length = text_length(field.chars);
    if (line.status == console_line_too_long || above_limit(field)) {
        clear_text(field);
        append_text(field, rejected);
    }
}

} // namespace

void show_result_line(const char* line) {
    int16_t length = text_length(line);
    if (length <= row_width) {
        write_at(result_row, int16_t((centring_width - length) / 2 + 1), line);
        return;
    }
    fixed_text<row_width + 1> first;
    copy_bytes(first.chars, line, row_width);
    first.length = row_width;
    first.chars[row_width] = 0;
    write_at(result_row, margin_column, first.chars);
    write_at(result_row + 1, int16_t((split_centring_width - length) / 2), line + row_width);
}

void run_translation_screen(int16_t language) {
    if (language < language_albanian || language > language_italian)
        return;
    const translation_language& screen = languages[language - 1];
    input_field field;
    do {
        write_at(heading_row, text_column, screen.heading);
        write_at(question_row, text_column, question);
        write_at(maximum_row, text_column, maximum.chars);
        write_at(screen.hint_row, margin_column, hint);
        set_text_position(input_row, input_column);
        display_cursor(1);
        read_number_line(field);
        display_cursor(0);
        write_at(result_row, margin_column, result_row_blanks.chars);
        write_at(result_row + 1, margin_column, result_row_blanks.chars);

        result_line result;
        clear_text(result);
        append_text(result, view_of(field));
        append_text(result, " -> ");
        append_text(result, view_of(screen.translate(value_of_field(field))));
        show_result_line(result.chars);
        write_at(input_row, input_column, screen.input_blanks);
    } while (field.length > 0);
}
