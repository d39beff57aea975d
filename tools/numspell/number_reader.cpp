// Parsing and quoting of the numbers numspell reads.
#include "tools/numspell/number_reader.h"

#include <stdio.h>
#include <string.h>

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

namespace {

// Length of the UTF-8 character that starts at `text` (at most `size` bytes), or 0 when the
// bytes there are not one, or are a C1 control character.
size_t utf8_character_length(const unsigned char* text, size_t size) {
    unsigned char lead = text[0];
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > size)
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    if (lead == 0xC2 && text[1] < 0xA0)
        return 0; // U+0080 to U+009F
    if ((lead == 0xE0 && text[1] < 0xA0) || (lead == 0xF0 && text[1] < 0x90))
        return 0; // overlong
    return length;
}

} // namespace

size_t format_rejection(const number_reader& number, char (&out)[rejection_size]) {
    static constexpr char head[] = "numspell: '";
    static constexpr char tail[] = "': not a whole number from 0 to 2147483647\n";
    // Each of the 40 characters takes at most 4 bytes, escaped or not.
    static_assert(sizeof(head) + number_reader::quoted_characters * 4 + sizeof(tail) <
                  rejection_size);

    size_t n = 0;
    memcpy(out, head, sizeof(head) - 1);
    n += sizeof(head) - 1;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(number.kept());
    size_t kept = number.kept_size();
    for (int shown = 0; kept > 0 && shown < number_reader::quoted_characters; ++shown) {
        unsigned char c = text[0];
        size_t length = 1;
        if (c == '\\') {
            memcpy(out + n, "\\\\", 2);
            n += 2;
        } else if (c == '\t' || c == '\r' || c == '\n') {
            out[n++] = '\\';
            out[n++] = c == '\t' ? 't' : c == '\r' ? 'r' : 'n';
        } else if (c >= 0x20 && c < 0x7F) {
            out[n++] = char(c);
        } else if (c >= 0x80 && (length = utf8_character_length(text, kept)) > 0) {
            memcpy(out + n, text, length);
            n += length;
        } else {
            length = 1;
            n += size_t(snprintf(out + n, 5, "\\x%02X", c));
        }
        text += length;
        kept -= length;
    }
    memcpy(out + n, tail, sizeof(tail) - 1);
    return n + sizeof(tail) - 1;
}
