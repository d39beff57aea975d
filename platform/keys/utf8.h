// UTF-8 read a byte at a time, for the terminal's bytes and the web page's key names alike:
// only the shortest form of a character up to U+10FFFF counts (no overlong forms, no
// surrogates), so a byte that cannot come next is known at once.
#pragma once

#include <stdint.h>

#include <string_view>

class utf8_reader {
public:
    enum class step : uint8_t { more, done, invalid };

    // Begins a character of two to four bytes at its lead byte; false (nothing begun) for a
    // byte that opens none: ASCII, a continuation byte, C0, C1 and F5 to FF.
    constexpr bool begin(uint8_t lead) {
        if (lead < 0xC2 || lead > 0xF4)
            return false;
        lead_ = lead;
        seen_ = 0;
        left_ = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        code_point_ = lead & (lead < 0xE0 ? 0x1F : lead < 0xF0 ? 0x0F : 0x07);
        return true;
    }

    // The next byte of the character begun: more to come, the character done (code_point),
    // or a byte that cannot come here, which ends the character and is none of it.
    constexpr step next(uint8_t byte) {
        uint8_t low = 0x80, high = 0xBF;
        if (seen_ == 0) {
            // The second byte rules out overlong forms, surrogates and values past U+10FFFF.
            if (lead_ == 0xE0)
                low = 0xA0;
            else if (lead_ == 0xED)
                high = 0x9F;
            else if (lead_ == 0xF0)
                low = 0x90;
            else if (lead_ == 0xF4)
                high = 0x8F;
        }
        if (left_ == 0 || byte < low || byte > high) {
            left_ = 0;
            return step::invalid;
        }
        code_point_ = code_point_ << 6 | (byte & 0x3F);
        ++seen_;
        return --left_ > 0 ? step::more : step::done;
    }

    // The character, once next has said it is done.
    constexpr uint32_t code_point() const { return code_point_; }

private:
    uint32_t code_point_ = 0;
    uint8_t lead_ = 0;
    uint8_t seen_ = 0;
    uint8_t left_ = 0;
};

// The one character `text` holds whole, or -1 when it holds none, more than one, or bytes
// that are not UTF-8.
constexpr int32_t single_code_point(std::string_view text) {
    if (text.empty())
        return -1;
    uint8_t lead = uint8_t(text[0]);
    if (lead < 0x80)
        return text.size() == 1 ? lead : -1;
    utf8_reader reader;
    if (!reader.begin(lead))
        return -1;
    for (size_t i = 1; i < text.size(); ++i)
        switch (reader.next(uint8_t(text[i]))) {
        case utf8_reader::step::more:
            break;
        case utf8_reader::step::done:
            return i + 1 == text.size() ? int32_t(reader.code_point()) : -1;
        case utf8_reader::step::invalid:
            return -1;
        }
    return -1;
}
