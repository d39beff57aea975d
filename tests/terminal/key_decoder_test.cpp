// The terminal's key sequences, byte by byte, as BIOS key words and shift flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/emulated/keys.h"
#include "platform/keyboard.h"
#include "platform/keys/key_decoder.h"

namespace {

// Feeds byte strings to key_decoder and compares the keys it appends to a caller's vector with
// expected word and shift pairs. The large table goes through decode(), which holds the clock
// still, so its results depend on the bytes alone. The later tests drive feed(), tick() and
// finish() themselves with made-up millisecond times, since a lone Escape and the start of a
// sequence begin with the same byte and only time or the end of input tells them apart. describe()
// turns key lists into text for failure messages and for one comparison.
constexpr uint8_t none = 0;
// The table expects the left Shift's flag for shifted keys, as the bytes don't tell which Shift
// was held.
constexpr uint8_t shift = shift_left;
constexpr uint8_t ctrl = shift_ctrl;
constexpr uint8_t alt = shift_alt;

// Both fields count: up and shift up share the word 0x4800 and differ only in their flags.
bool operator==(const pc_key& a, const pc_key& b) {
    return a.word == b.word && a.shift == b.shift;
}

std::string describe(const std::vector<pc_key>& keys) {
    std::string out;
    // Room to spare: even two 32-bit values take 8 + 1 + 8 + 1 characters and the terminator, 19
    // bytes. The key {0x1E61, none} becomes "1E61/0 ".
    char one[24];
    for (const pc_key& k : keys) {
        snprintf(one, sizeof(one), "%04X/%X ", k.word, k.shift);
        out += one;
    }
    return out;
}

// Feeds all bytes at once, then lets no more time pass than a sequence needs.
std::vector<pc_key> decode(const std::string& bytes) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    for (char b : bytes)
        decoder.feed(uint8_t(b), 1000, keys);
    // The clock has not moved since the bytes were fed, so this must not time anything out. A lone
    // Escape at the end of `bytes` would stay pending and give no key, which is why that case has
    // a test of its own.
    decoder.tick(1000, keys);
    return keys;
}

// In a modified sequence the parameter is 1 plus a sum of 1 for Shift, 2 for Alt, 4 for Ctrl and 8
// for Meta. "1;6" is thus 5 = 4 + 1, Ctrl and Shift, and "1;9" is Meta, which counts as Alt. Ctrl
// decides the word when Shift is held too: both give 0x8D00 for up.
TEST(key_decoder, turns_each_form_into_its_key) {
    struct case_ {
        const char* name;
        // A std::string can hold the zero byte of ctrl space, where a plain literal would end.
        // Literals such as "\x1b" "a" are split because a hex escape would otherwise swallow the
        // hex digit after it.
        std::string bytes;
        // In order of arrival; empty when the bytes must give no key, as for C0 AF, which would be
        // '/' (0x2F) if overlong forms were accepted. A trailing 'x' in the input, expected as
        // 0x2D78, shows that the decoder has left the rejected sequence and reads plain keys
        // again.
        std::vector<pc_key> keys;
    } cases[] = {
        {"letter", "a", {{0x1E61, none}}},
        {"capital", "A", {{0x1E41, shift}}},
        {"digit and symbol", "1!", {{0x0231, none}, {0x0221, shift}}},
        {"blank", " ", {{0x3920, none}}},
        {"carriage return", "\r", {{0x1C0D, none}}},
        {"line feed", "\n", {{0x1C0D, none}}},
        {"CR LF is one Enter", "\r\n", {{0x1C0D, none}}},
        {"two line feeds", "\n\n", {{0x1C0D, none}, {0x1C0D, none}}},
        {"CR CR", "\r\r", {{0x1C0D, none}, {0x1C0D, none}}},
        {"DEL", "\x7f", {{0x0E08, none}}},
        {"BS", "\x08", {{0x0E08, none}}},
        {"tab", "\t", {{0x0F09, none}}},
        {"shift tab", "\x1b[Z", {{0x0F00, shift}}},
        {"ctrl letter", "\x01", {{0x1E01, ctrl}}},
        {"ctrl space", std::string(1, '\0'), {{0x0300, ctrl}}},
        {"ctrl backslash", "\x1c", {{0x2B1C, ctrl}}},
        {"up xterm", "\x1b[A", {{0x4800, none}}},
        {"down xterm", "\x1b[B", {{0x5000, none}}},
        {"right xterm", "\x1b[C", {{0x4D00, none}}},
        {"left xterm", "\x1b[D", {{0x4B00, none}}},
        {"up application", "\x1bOA", {{0x4800, none}}},
        {"shift up", "\x1b[1;2A", {{0x4800, shift}}},
        {"ctrl up", "\x1b[1;5A", {{0x8D00, ctrl}}},
        {"alt up", "\x1b[1;3A", {{0x9800, alt}}},
        {"ctrl shift up", "\x1b[1;6A", {{0x8D00, uint8_t(ctrl | shift)}}},
        {"meta up", "\x1b[1;9A", {{0x9800, alt}}},
        {"alt up, escape prefix", "\x1b\x1b[A", {{0x9800, alt}}},
        {"home", "\x1b[H", {{0x4700, none}}},
        {"home vt", "\x1b[1~", {{0x4700, none}}},
        {"home rxvt", "\x1b[7~", {{0x4700, none}}},
        {"home application", "\x1bOH", {{0x4700, none}}},
        {"end", "\x1b[F", {{0x4F00, none}}},
        {"end vt", "\x1b[4~", {{0x4F00, none}}},
        {"insert", "\x1b[2~", {{0x5200, none}}},
        {"delete", "\x1b[3~", {{0x5300, none}}},
        {"ctrl delete", "\x1b[3;5~", {{0x9300, ctrl}}},
        {"page up", "\x1b[5~", {{0x4900, none}}},
        {"page down", "\x1b[6~", {{0x5100, none}}},
        {"f1 ss3", "\x1bOP", {{0x3B00, none}}},
        {"f4 ss3", "\x1bOS", {{0x3E00, none}}},
        {"f1 vt", "\x1b[11~", {{0x3B00, none}}},
        {"f1 linux", "\x1b[[A", {{0x3B00, none}}},
        {"f5 linux", "\x1b[[E", {{0x3F00, none}}},
        {"shift f1", "\x1b[1;2P", {{0x5400, shift}}},
        {"f5", "\x1b[15~", {{0x3F00, none}}},
        {"f6", "\x1b[17~", {{0x4000, none}}},
        {"f10", "\x1b[21~", {{0x4400, none}}},
        {"f11", "\x1b[23~", {{0x8500, none}}},
        {"f12", "\x1b[24~", {{0x8600, none}}},
        {"alt f12", "\x1b[24;3~", {{0x8C00, alt}}},
        {"ctrl f5", "\x1b[15;5~", {{0x6200, ctrl}}},
        {"keypad enter", "\x1bOM", {{0x1C0D, none}}},
        {"alt letter",
         "\x1b"
         "a",
         {{0x1E00, alt}}},
        {"alt capital",
         "\x1b"
         "A",
         {{0x1E00, uint8_t(alt | shift)}}},
        {"alt digit",
         "\x1b"
         "1",
         {{0x7800, alt}}},
        {"alt zero",
         "\x1b"
         "0",
         {{0x8100, alt}}},
        {"alt enter", "\x1b\r", {{0x1C00, alt}}},
        {"e with diaeresis", "\xc3\xab", {{0x0089, none}}},
        {"e acute", "\xc3\xa9", {{0x0082, none}}},
        {"box corner", "\xe2\x94\x8c", {{0x00DA, none}}},
        {"alt e with diaeresis", "\x1b\xc3\xab", {{0x0089, alt}}},
        // A character code page 437 lacks is a key without a character.
        {"euro sign", "\xe2\x82\xac", {{0x0000, none}}},
        {"cyrillic", "\xd0\x96", {{0x0000, none}}},
        {"emoji", "\xf0\x9f\x98\x80", {{0x0000, none}}},
        {"alt euro sign", "\x1b\xe2\x82\xac", {{0x0000, alt}}},
        {"smiley is no control character", "\xe2\x98\xba", {{0x0000, none}}},
        // The keypad in application mode: the PC's keypad keys with Num Lock on.
        {"keypad 8", "\x1bOx", {{0x4838, none}}},
        {"keypad 2", "\x1bOr", {{0x5032, none}}},
        {"keypad 0", "\x1bOp", {{0x5230, none}}},
        {"keypad 9", "\x1bOy", {{0x4939, none}}},
        {"keypad point", "\x1bOn", {{0x532E, none}}},
        {"keypad plus", "\x1bOk", {{0x4E2B, none}}},
        {"keypad minus", "\x1bOm", {{0x4A2D, none}}},
        {"keypad times", "\x1bOj", {{0x372A, none}}},
        {"keypad slash", "\x1bOo", {{0x352F, none}}},
        {"alt keypad 8", "\x1b\x1bOx", {{0x4800, alt}}},
        {"keypad 5 without num lock", "\x1b[E", {{0x4C00, none}}},
        {"keypad 5 application", "\x1bOE", {{0x4C00, none}}},
        {"overlong slash", "\xc0\xaf", {}},
        {"overlong three bytes", "\xe0\x80\xaf", {}},
        {"surrogate", "\xed\xa0\x80x", {{0x2D78, none}}},
        {"stray continuation", "\x80x", {{0x2D78, none}}},
        {"broken character then letter", "\xc3x", {{0x2D78, none}}},
        {"unknown sequence", "\x1b[99~x", {{0x2D78, none}}},
        {"private sequence", "\x1b[?1;2cx", {{0x2D78, none}}},
        {"mouse report", "\x1b[<0;3;4Mx", {{0x2D78, none}}},
        {"focus", "\x1b[Ix", {{0x2D78, none}}},
        {"paste markers", "\x1b[200~ab\x1b[201~", {{0x1E61, none}, {0x3062, none}}},
        {"sequence cut by a control", "\x1b[1\rx", {{0x1C0D, none}, {0x2D78, none}}},
        {"sequence cut by escape", "\x1b[1\x1b[B", {{0x5000, none}}},
        {"long sequence", "\x1b[" + std::string(100, '1') + "~x", {{0x2D78, none}}},
        {"many parameters",
         "\x1b[1;2;3;4;5;6A"
         "x",
         {{0x2D78, none}}},
    };
    for (const case_& c : cases) {
        std::vector<pc_key> keys = decode(c.bytes);
        EXPECT_EQ(keys.size(), c.keys.size()) << c.name << ": " << describe(keys);
        // Bounded by both sizes, because the size check above reports a mismatch without stopping
        // the test.
        for (size_t i = 0; i < keys.size() && i < c.keys.size(); ++i)
            EXPECT_TRUE(keys[i] == c.keys[i]) << c.name << ": " << describe(keys);
    }
}

TEST(key_decoder, a_lone_escape_waits_for_its_timeout) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    EXPECT_EQ(decoder.deadline(), 1000 + key_decoder::escape_timeout_ms);
    // One millisecond before the deadline nothing may come out; 1050 is the first moment that
    // releases the key, which pins the timeout at 50 ms.
    decoder.tick(1049, keys);
    EXPECT_TRUE(keys.empty());
    decoder.tick(1050, keys);
    // An assertion that stops here, since keys[0] on an empty vector would be undefined.
    ASSERT_EQ(keys.size(), 1u);
    // The inner parentheses keep the comma in pc_key{...} from splitting the macro's argument.
    EXPECT_TRUE(keys[0] == (pc_key{0x011B, none}));
    // -1 means that nothing is pending, so there is no time to wait for.
    EXPECT_EQ(decoder.deadline(), -1);
}

TEST(key_decoder, a_byte_after_the_timeout_is_a_key_of_its_own) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    // No tick() comes between, so feed() itself must notice that the Escape fell due at 1050 and
    // release it first. Otherwise the two bytes would join into Alt+A, 0x1E00.
    decoder.feed('a', 1200, keys);
    ASSERT_EQ(keys.size(), 2u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x011B, none}));
    EXPECT_TRUE(keys[1] == (pc_key{0x1E61, none}));
}

// The wait restarts with each byte: 'A' comes 60 ms after the Escape, past a limit counted from
// the start, but only 30 ms after '['.
TEST(key_decoder, a_sequence_split_across_reads_is_one_key) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    decoder.feed('[', 1030, keys);
    decoder.feed('A', 1060, keys); // each byte within the timeout of the one before
    ASSERT_EQ(keys.size(), 1u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x4800, none}));
}

TEST(key_decoder, an_unfinished_sequence_is_dropped_when_its_time_is_up) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    for (char b : std::string("\x1b[1;5"))
        decoder.feed(uint8_t(b), 1000, keys);
    // Unlike a lone Escape, a sequence without its final byte gives no key at its timeout. Were it
    // still pending, the 'x' fed next would be taken as part of it.
    decoder.tick(2000, keys);
    decoder.feed('x', 2000, keys);
    ASSERT_EQ(keys.size(), 1u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x2D78, none}));
}

// finish() settles pending bytes without waiting for the deadline: one Escape is the Esc key, two
// are Alt+Esc, and a begun sequence or character gives nothing.
TEST(key_decoder, the_end_of_the_input_decodes_what_is_pending) {
    struct case_ {
        std::string bytes;
        std::vector<pc_key> keys;
    } cases[] = {
        {"\x1b", {{0x011B, none}}},
        {"\x1b\x1b", {{0x0100, alt}}},
        {"\x1b[", {}},
        {"\xc3", {}},
        {"a\r", {{0x1E61, none}, {0x1C0D, none}}},
    };
    for (const case_& c : cases) {
        key_decoder decoder;
        std::vector<pc_key> keys;
        for (char b : c.bytes)
            decoder.feed(uint8_t(b), 0, keys);
        decoder.finish(keys);
        // Comparing the texts checks number, order, words and flags at once, and two empty lists
        // both give an empty text.
        EXPECT_EQ(describe(keys), describe(c.keys));
        // Holds for dropped input as well: after "\x1b[" or "\xc3" no deadline may remain.
        EXPECT_EQ(decoder.deadline(), -1);
    }
}

} // namespace
