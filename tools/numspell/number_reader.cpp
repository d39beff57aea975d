// Parsing and quoting of the numbers numspell reads.
#include "tools/numspell/number_reader.h"

#include <string.h>

#include "tools/common/command_line.h"

// Runs a small state machine with one step per byte. The digits seen build up the value, and once
// a byte leads to the bad state nothing but reset() leaves it.
void number_reader::feed(char c) {
    // Bytes are kept before they are judged, so the quote also holds the one that spoils the text.
    // Once kept_ is full, later bytes are still parsed but no longer stored.
    if (kept_size_ < sizeof(kept_))
        kept_[kept_size_++] = c;
    bool blank = c == ' ' || c == '\t';
    bool digit = c >= '0' && c <= '9';
    switch (state_) {
    case state::leading:
        if (c == '-' && signed_) {
            negative_ = true;
            state_ = state::sign;
            break;
        }
        // Without a signed wording a minus falls through to here and, being neither digit nor
        // blank, ends in bad.
        [[fallthrough]];
    case state::sign:
    case state::digits:
        if (digit) {
            state_ = state::digits;
            if (!too_big_) {
                value_ = value_ * 10 + (c - '0');
                too_big_ = value_ > largest_;
            }
        } else if (blank && state_ != state::sign) {
            // Blanks before the digits change nothing, but one after a digit closes the number, so
            // "12 3" turns bad at the 3. A blank right after the sign is refused too, as in "- 5".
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
    // Each of the 40 characters takes at most 4 bytes, escaped or not.
    static_assert(sizeof(head) + number_reader::quoted_characters * 4 + sizeof(standard_tail) <
                  rejection_size);
    std::string_view tail =
        number.standard() ? std::string_view(standard_tail) : std::string_view(program_tail);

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
    // The length leaves out any terminating NUL, as none is written to `out`.
    return n + tail.size();
}
