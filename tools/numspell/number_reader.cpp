// Parsing and quoting of the numbers numspell reads.
#include "tools/numspell/number_reader.h"

#include <string.h>

#include "tools/common/command_line.h"

void number_reader::feed(char c) {
    if (kept_size_ < sizeof(kept_))
        kept_[kept_size_++] = c;
    bool blank = c == ' ' || c == '\t';
    bool digit = c >= '0' && c <= '9';
    switch (state_) {
    case state::leading:
        if (c == '-' && wording_ != wording::program) {
            negative_ = true;
            largest_ = negative_largest_;
            state_ = state::sign;
            break;
        }
        [[fallthrough]];
    case state::sign:
    case state::digits:
        if (digit) {
            state_ = state::digits;
            // Checked before the step: ten times the largest does not fit in 64 bits.
            if (!too_big_) {
                unsigned digit = unsigned(c - '0');
                too_big_ = value_ > (largest_ - digit) / 10;
                value_ = too_big_ ? value_ : value_ * 10 + digit;
            }
        } else if (blank && state_ != state::sign) {
            state_ = state_ == state::digits ? state::trailing : state::leading;
        } else {
            state_ = state::bad;
        }
        break;
    case state::trailing:
        if (!blank)
            state_ = state::bad;
        break;
    case state::bad:
        break;
    }
}

size_t format_rejection(const number_reader& number, char (&out)[rejection_size]) {
    static constexpr char head[] = "numspell: '";
    static constexpr char program_tail[] = "': not a whole number from 0 to 2147483647\n";
    static constexpr char standard_tail[] =
        "': not a whole number from -999999999999999999 to 999999999999999999\n";
    static constexpr char spellout_tail[] =
        "': not a whole number from -9223372036854775808 to 9223372036854775807\n";
    // Each of the 40 characters takes at most 4 bytes, escaped or not.
    static_assert(sizeof(head) + number_reader::quoted_characters * 4 + sizeof(spellout_tail) <
                  rejection_size);
    wording w = number.chosen_wording();
    std::string_view tail = w == wording::program    ? std::string_view(program_tail)
                            : w == wording::standard ? std::string_view(standard_tail)
                                                     : std::string_view(spellout_tail);

    size_t n = 0;
    memcpy(out, head, sizeof(head) - 1);
    n += sizeof(head) - 1;
    std::string_view text(number.kept(), number.kept_size());
    for (int shown = 0; !text.empty() && shown < number_reader::quoted_characters; ++shown) {
        escaped_character e = escape_character(text);
        memcpy(out + n, e.chars, e.length);
        n += e.length;
        text.remove_prefix(e.taken);
    }
    memcpy(out + n, tail.data(), tail.size());
    return n + tail.size();
}
