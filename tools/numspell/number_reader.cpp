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
    case state::digits:
        if (digit) {
            state_ = state::digits;
            if (!too_big_) {
                value_ = value_ * 10 + (c - '0');
                too_big_ = value_ > largest;
            }
        } else if (blank) {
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
    static constexpr char tail[] = "': not a whole number from 0 to 2147483647\n";
    // Each of the 40 characters takes at most 4 bytes, escaped or not.
    static_assert(sizeof(head) + number_reader::quoted_characters * 4 + sizeof(tail) <
                  rejection_size);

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
    memcpy(out + n, tail, sizeof(tail) - 1);
    return n + sizeof(tail) - 1;
}
