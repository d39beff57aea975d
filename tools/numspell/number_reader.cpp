// Parsing and quoting of the numbers numspell reads.
#include "tools/numspell/number_reader.h"

#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tools/common/command_line.h"
#include "tools/numspell/digits.h"

namespace {

#if defined(__SSE2__)
// The bytes of the 16 at `p` from `low` to `high` (both below 0x80), each a bit.
unsigned bytes_within(const char* p, char low, char high) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Compared as signed bytes: those from 0x80 up are below `low`.
    __m128i within = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(char(low - 1))),
                                   _mm_cmplt_epi8(bytes, _mm_set1_epi8(char(high + 1))));
    return unsigned(_mm_movemask_epi8(within));
}
#endif

// The first byte from `p` on that is not from `low` to `high`, or `end`. With `padded`, the
// 16 bytes after `end` are readable: the last bytes are taken 16 at a time too.
template <bool padded>
const char* past_run(const char* p, const char* end, char low, char high) {
#if defined(__SSE2__)
    for (; padded ? p < end : end - p >= 16; p += 16)
        if (unsigned outside = ~bytes_within(p, low, high) & 0xFFFF)
            return p + __builtin_ctz(outside) < end ? p + __builtin_ctz(outside) : end;
    if (padded)
        return end;
#endif
    while (p < end && *p >= low && *p <= high)
        ++p;
    return p;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

const char* past_blanks(const char* p, const char* end) {
    while (p < end && is_blank(*p))
        ++p;
    return p;
}

} // namespace

template <bool padded>
void number_reader::take(const char* begin, const char* end) {
    size_t keep = kept_most - kept_size_;
    keep = size_t(end - begin) < keep ? size_t(end - begin) : keep;
    if (padded && keep <= 16)
        memcpy(kept_ + kept_size_, begin, 16); // into the room after the kept bytes
    else
        memcpy(kept_ + kept_size_, begin, keep);
    kept_size_ += keep;
    for (const char* p = begin; p < end;) {
        switch (state_) {
        case state::leading:
            p = past_blanks(p, end);
            if (p == end)
                return;
            if (*p == '-' && wording_ != wording::program) {
                negative_ = true;
                largest_ = negative_largest_;
                state_ = state::sign;
                ++p;
                break;
            }
            state_ = *p >= '0' && *p <= '9' ? state::digits : state::bad;
            break;
        case state::sign:
            state_ = *p >= '0' && *p <= '9' ? state::digits : state::bad;
            break;
        case state::digits: {
            const char* digits_end = past_run<padded>(p, end, '0', '9');
            take_digits<padded>(p, digits_end);
            p = digits_end;
            if (p < end) {
                state_ = is_blank(*p) ? state::trailing : state::bad;
                ++p;
            }
            break;
        }
        case state::trailing:
            p = past_blanks(p, end);
            if (p < end)
                state_ = state::bad;
            return;
        case state::bad:
            return;
        }
    }
}

template void number_reader::take<false>(const char*, const char*);
template void number_reader::take<true>(const char*, const char*);

template <bool padded>
[[gnu::always_inline]] inline void number_reader::take_digits(const char* p, const char* end) {
    if (too_big_)
        return;
    if (value_ == 0 && p < end && *p == '0')
        p = past_run<padded>(p, end, '0', '0'); // leading zeros
    // More digits than the largest has are too many (twenty are more than any limit, which is
    // below 10^19, whatever came before); up to nineteen, taken into nothing yet, fit in 64
    // bits and are checked once.
    uint64_t v = value_;
    too_big_ = end - p > (v == 0 ? largest_digits_ : 19);
    if (v == 0 && !too_big_) {
        if (padded && p < end && end - p <= 16) {
            v = digits_value(p, unsigned(end - p));
            p = end;
        }
        for (; p < end; ++p)
            v = v * 10 + unsigned(*p - '0');
        too_big_ = v > largest_;
    }
    for (; p < end && !too_big_; ++p)
        too_big_ = __builtin_mul_overflow(v, 10u, &v) ||
                   __builtin_add_overflow(v, unsigned(*p - '0'), &v) || v > largest_;
    value_ = v;
}

void number_reader::read_line(const char* begin, const char* end) {
    reset();
    kept_at_ = begin;
    kept_size_ = size_t(end - begin) < kept_most ? size_t(end - begin) : kept_most;
    // Blanks, a sign where the wording has one, digits, blanks: in that order, each once.
    const char* p = past_blanks(begin, end);
    if (p < end && *p == '-' && wording_ != wording::program) {
        negative_ = true;
        largest_ = negative_largest_;
        ++p;
    }
    state_ = state::bad;
    if (p == end || *p < '0' || *p > '9')
        return; // most texts that are not numbers end here
    const char* digits_end = past_run<true>(p, end, '0', '9');
    take_digits<true>(p, digits_end);
    if (past_blanks(digits_end, end) == end)
        state_ = state::digits;
}

namespace {

// How many of the `size` (at most 48) bytes at `p` stand for themselves in a message, from the
// first: printable ASCII characters other than the backslash. The 48 bytes at `p` must be
// readable.
size_t plain_run(const char* p, size_t size) {
#if defined(__SSE2__)
    for (size_t at = 0; at < size; at += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        auto backslashes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        if (unsigned other = (~bytes_within(p + at, ' ', '~') | backslashes) & 0xFFFF)
            return at + __builtin_ctz(other) < size ? at + __builtin_ctz(other) : size;
    }
    return size;
#else
    size_t n = 0;
    while (n < size && p[n] >= ' ' && p[n] <= '~' && p[n] != '\\')
        ++n;
    return n;
#endif
}

// A message's end, in room of one size for every wording so that it is moved whole.
struct message_tail {
    char text[80];
    size_t length;
};
// "': not a whole number from SMALLEST to LARGEST\n".
constexpr message_tail tail_of(int64_t smallest, int64_t largest) {
    auto text = joined_text<sizeof(message_tail::text)>(
        "': not a whole number from ", decimal_of(smallest), " to ", decimal_of(largest), "\n");
    message_tail tail{};
    for (int16_t i = 0; i < text.length; ++i)
        tail.text[i] = text.chars[i];
    tail.length = size_t(text.length);
    return tail;
}

constexpr char head[] = "numspell: '";

// The quote of a text with an escape or a UTF-8 character in its first 40 characters, from
// `n` bytes into `out` on; returns where it ends. Kept out of the common case's way.
[[gnu::noinline]] size_t quote_by_runs(std::string_view text, char* out, size_t n) {
    for (size_t shown = 0; !text.empty() && shown < number_reader::quoted_characters;) {
        // A run of characters shown as they are, in one move; then one escaped or UTF-8.
        size_t most = number_reader::quoted_characters - shown;
        size_t run = plain_run(text.data(), text.size() < most ? text.size() : most);
        memcpy(out + n, text.data(), 48);
        n += run;
        shown += run;
        text.remove_prefix(run);
        if (text.empty() || shown == number_reader::quoted_characters)
            break;
        escaped_character e = escape_character(text);
        memcpy(out + n, e.chars, e.length);
        n += e.length;
        text.remove_prefix(e.taken);
        ++shown;
    }
    return n;
}

} // namespace

size_t format_rejection(const number_reader& number, char* out) {
    // In the order of the wordings; the program's from 0, whose words are the empty line.
    static constexpr message_tail tails[] = {tail_of(0, program_largest),
                                             tail_of(standard_smallest, standard_largest),
                                             tail_of(spellout_smallest, spellout_largest)};
    // Each of the 40 characters takes at most 4 bytes, escaped or not; a run is moved as 48
    // bytes, the tail as the whole of its room.
    constexpr size_t quoted_most = number_reader::quoted_characters * 4;
    static_assert(sizeof(head) + quoted_most + 48 + sizeof(message_tail::text) < rejection_size);
    static_assert(number_reader::quoted_characters <= 48);
    static_assert(tails[2].text[tails[2].length - 1] == '\n', "the longest tail is cut");
    const message_tail& tail = tails[size_t(number.chosen_wording())];

    memcpy(out, head, sizeof(head) - 1);
    size_t n = sizeof(head) - 1;
    // Most texts are plain within their first 40 bytes: those are quoted in one move.
    size_t size = number.kept_size();
    size_t most = size < number_reader::quoted_characters ? size : number_reader::quoted_characters;
    size_t run = plain_run(number.kept(), most);
    memcpy(out + n, number.kept(), 48);
    if (run == most)
        n += run;
    else
        n = quote_by_runs(std::string_view(number.kept(), size), out, n);
    memcpy(out + n, tail.text, sizeof(tail.text));
    return n + tail.length;
}
