// Reads one decimal whole number, a run of bytes at a time (a whole line, or the parts of one
// as they come), keeping what it needs to quote the text back when it is not such a number.
// Memory does not grow with the input. The program's wording takes 0 to 2147483647; the
// standard wording -999999999999999999 to 999999999999999999, a minus sign just before the
// digits, and by the spell-out rules the whole 64-bit range.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "core/text.h"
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

    // Starts a new text. The kept bytes are not cleared: only the first kept_size() count.
    void reset() {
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
    const char* kept() const { return kept_; }
    size_t kept_size() const { return kept_size_; }

private:
    template <bool padded>
    void take(const char* begin, const char* end);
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
};

// Writes "numspell: 'TEXT': not a whole number from 0 to 2147483647\n" to `out` (in the
// standard wording "from -999999999999999999 to 999999999999999999", by the spell-out rules
// "from -9223372036854775808 to 9223372036854775807") and returns its length. TEXT is the
// rejected text cut to its first 40 characters, with control bytes, backslashes and bytes that
// are not UTF-8 shown as escapes, so that nothing in it can act on a terminal. `out` must have
// rejection_size bytes; those after the message are scratch.
constexpr size_t rejection_size = 512;
size_t format_rejection(const number_reader& number, char* out);
