// Reads one decimal whole number, a run of bytes at a time (a whole line, or the parts of one
// as they come), keeping what it needs to quote the text back when it is not such a number;
// and, its fast path, the common lines (a number alone) whole at once: numspell's one reader.
// Memory does not grow with the input. The program's wording takes 0 to 2147483647; the
// standard wording -999999999999999999 to 999999999999999999, a minus sign just before the
// digits, and by the spell-out rules the whole 64-bit range.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "core/text.h"
#include "tools/numspell/digits.h"
#include "words/ranges.h"

// The standard wording comes from the four languages' own writers or, for a rule set named or
// any other locale, from the spell-out rules.
enum class wording : uint8_t { program, standard, spellout };

class number_reader {
public:
    explicit number_reader(wording w = wording::program)
        : largest_(w == wording::program    ? uint64_t(program_largest)
                   : w == wording::standard ? uint64_t(standard_largest)
                                            : uint64_t(spellout_largest)),
          negative_largest_(w == wording::spellout ? 0 - uint64_t(spellout_smallest) : largest_),
          positive_largest_(largest_), wording_(w), largest_digits_(digits_of_largest(w)) {}

    // The longest quote kept of a rejected text, in characters.
    static constexpr int quoted_characters = 40;

    // Takes the next bytes of the text, from `begin` to `end`. Blanks (space, tab) may stand
    // before and after the digits; anything else makes the text a non-number. Runs of digits
    // and of blanks are taken many bytes at a step, so a long line costs little more than its
    // reading.
    void feed(const char* begin, const char* end) { take<false>(begin, end); }
    void feed(char c) { feed(&c, &c + 1); }
    // The same, for bytes after which 16 more are readable (a line in a block that has room
    // after its end): its last bytes are taken as fast as the others.
    void feed_padded(const char* begin, const char* end) { take<true>(begin, end); }

    // Starts a new text and takes all of it at once, from `begin` to `end`, as reset() and
    // feed_padded() would: a line whose 48 bytes after `end` are readable, and stay as they
    // are while the text is quoted, for kept() is then the line itself. The next text starts
    // with reset() or read_line().
    void read_line(const char* begin, const char* end);

    // Starts a new text. The kept bytes are not cleared: only the first kept_size() count.
    void reset() {
        kept_at_ = nullptr;
        state_ = state::leading;
        negative_ = false;
        largest_ = positive_largest_;
        too_big_ = false;
        value_ = 0;
        kept_size_ = 0;
    }

    // True when the bytes fed so far are one whole number of the wording's range.
    bool valid() const {
        return (state_ == state::digits || state_ == state::trailing) && !too_big_;
    }
    int64_t value() const { return negative_ ? int64_t(0 - value_) : int64_t(value_); }
    wording chosen_wording() const { return wording_; }

    // The first bytes of the text, for the message (at most 4 bytes a character); the 48
    // bytes after the last are readable too, so that the message's runs are moved whole.
    const char* kept() const { return kept_at_ != nullptr ? kept_at_ : kept_; }
    size_t kept_size() const { return kept_size_; }

private:
    template <bool padded>
    void take(const char* begin, const char* end);
    // Takes a run of digits, from `p` to `end`, into the value.
    template <bool padded>
    void take_digits(const char* p, const char* end);
    static constexpr uint8_t digits_of_largest(wording w) {
        constexpr auto program = uint8_t(decimal_of(program_largest).length),
                       standard = uint8_t(decimal_of(standard_largest).length),
                       spellout = uint8_t(decimal_of(spellout_largest).length);
        return w == wording::program ? program : w == wording::standard ? standard : spellout;
    }

    enum class state : uint8_t { leading, sign, digits, trailing, bad };

    uint64_t largest_; // for the sign read so far
    uint64_t negative_largest_;
    uint64_t positive_largest_;
    wording wording_;
    uint8_t largest_digits_; // of the largest magnitude, either sign
    state state_ = state::leading;
    bool negative_ = false;
    bool too_big_ = false;
    uint64_t value_ = 0;
    size_t kept_size_ = 0;
    static constexpr size_t kept_most = quoted_characters * 4;
    char kept_[kept_most + 48] = {};
    const char* kept_at_ = nullptr; // the line read_line() took, else kept_
};

// Writes "numspell: 'TEXT': not a whole number from 0 to 2147483647\n" to `out` (in the
// standard wording "from -999999999999999999 to 999999999999999999", by the spell-out rules
// "from -9223372036854775808 to 9223372036854775807") and returns its length. TEXT is the
// rejected text cut to its first 40 characters, with control bytes, backslashes and bytes that
// are not UTF-8 shown as escapes, so that nothing in it can act on a terminal. `out` must have
// rejection_size bytes; those after the message are scratch.
constexpr size_t rejection_size = 512;
size_t format_rejection(const number_reader& number, char* out);

// The reader's fast path, for the lines of a block: most lines are a number alone, which is
// read whole here, its digits counted back from where the line ends. True with the number in
// `value` for such a line, from `begin` to `end` (its LF, or the CR before it): in the
// program's wording 1 to 10 digits worth at most 2147483647, in the others a minus sign or none
// and 1 to 18 digits. False for any other line, which number_reader then takes (blanks, leading
// zeros beyond those counts, what is not a number). The 32 bytes before `end` must be readable.
inline bool read_common_line(const char* begin, const char* end, int32_t& value) {
    size_t n = size_t(end - begin);
    uint64_t v;
    if (n - 1 >= 10 || !digits_before(end, unsigned(n), v) || v > uint64_t(program_largest))
        return false;
    value = int32_t(v);
    return true;
}
inline bool read_common_line(const char* begin, const char* end, int64_t& value) {
    bool negative = begin[0] == '-';
    size_t n = size_t(end - begin) - (negative ? 1 : 0);
    uint64_t v, top = 0;
    if (n - 1 >= 18 || !digits_before(end, n < 16 ? unsigned(n) : 16, v))
        return false;
    if (n > 16 && !digits_before(end - 16, unsigned(n - 16), top))
        return false;
    v += top * 10000000000000000u;
    value = negative ? -int64_t(v) : int64_t(v);
    return true;
}
