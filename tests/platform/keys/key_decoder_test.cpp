// The terminal's key sequences, byte by byte, as BIOS key words and shift flags.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/us_layout.h"

namespace {

// Feeds terminal bytes to a key_decoder under a made-up millisecond clock and compares the keys
// and replies that come out. feed takes one byte with its arrival time and appends finished keys
// to the caller's vector; tick moves the clock with no byte, so that waits can run out; finish
// settles what is pending when the input ends. Replies from the terminal never enter the key
// vector: they collect inside the decoder until take_replies empties it. deadline names the time
// at which the current wait ends, or -1 when nothing is pending. Times passed to one decoder never
// go backwards.
constexpr uint8_t none = 0;
constexpr uint8_t shift = shift_left;
constexpr uint8_t ctrl = shift_ctrl;
constexpr uint8_t alt = shift_alt;

// Writes each key as its word and shift flags in hex, so {0x1E61, none} becomes "1E61/0 ".
// Comparing two such strings checks number, order and content of the keys at once and shows both
// lists on failure.
std::string describe(const std::vector<pc_key>& keys) {
    std::string out;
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
    // The clock has not moved since the last byte, so no wait can run out here: a lone Escape
    // would still be pending and missing from the result.
    decoder.tick(1000, keys);
    return keys;
}

// In a key word the high byte is the scan code and the low byte the character: 'a' is 0x1E61, and
// with Alt 0x1E00, the same key without a character. Characters outside ASCII have scan code 0 and
// their code page 437 byte, so the UTF-8 pair C3 AB, U+00EB, becomes 0x0089. The 'x' after many
// malformed or ignored sequences proves that the decoder finds its way back and swallows nothing
// typed later.
TEST(key_decoder, turns_each_form_into_its_key) {
    struct case_ {
        const char* name;
        // The modifier in a sequence is one more than its bits (shift 1, alt 2, ctrl 4, meta 8):
        // in "1;6A", 6 - 1 = 5 is shift and ctrl, and the word is then the ctrl one. Literals are
        // split after "\x1b" where a hex digit follows, because the compiler would read "\x1ba" as
        // one escape. The zero byte needs std::string(1, '\0'), as a plain literal would end
        // before it.
        std::string bytes;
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
        {"cursor position report is no F3", "\x1b[30;100Rx", {{0x2D78, none}}},
        {"escape, kitty keyboard protocol", "\x1b[27u", {{0x011B, none}}},
        {"escape then a digit, kitty keyboard protocol",
         "\x1b[27u3",
         {{0x011B, none}, {0x0433, none}}},
        {"alt a, kitty keyboard protocol", "\x1b[97;3u", {{0x1E00, alt}}},
        {"enter, kitty keyboard protocol", "\x1b[13u", {{0x1C0D, none}}},
        {"many parameters",
         "\x1b[1;2;3;4;5;6A"
         "x",
         {{0x2D78, none}}},
    };
    for (const case_& c : cases) {
        std::vector<pc_key> keys = decode(c.bytes);
        EXPECT_EQ(keys.size(), c.keys.size()) << c.name << ": " << describe(keys);
        // Bounded by both sizes, because the size check above lets the test go on after a
        // mismatch.
        for (size_t i = 0; i < keys.size() && i < c.keys.size(); ++i)
            EXPECT_TRUE(keys[i] == c.keys[i]) << c.name << ": " << describe(keys);
    }
}

// The terminal's replies, whole, cut off, trickling or late, are never keys; the keys typed
// around them all come through. Each case goes in at once, byte by byte at 40 ms a byte,
// and byte by byte at 400 ms a byte (a reply trickling in over seconds). An Escape and the
// byte after it come together, and so do a string's opening and its first byte: alone, they
// are Escape, or Alt with the key, once the Escape's own wait is over.
TEST(key_decoder, replies_are_never_keys) {
    using kind = terminal_reply::kind;
    // A body of 5000 characters must still end as a single graphics reply, with none of its
    // letters leaking out as keys.
    const std::string long_body(5000, 'A');
    struct case_ {
        const char* name;
        std::string bytes;
        std::vector<pc_key> keys;
        // The kinds that take_replies must hand over, in order. Empty means that the sequence is
        // swallowed without a report, as with secondary attributes, or was cut off or cancelled
        // before its end.
        std::vector<kind> replies;
    } cases[] = {
        {"device attributes",
         "e\x1b[?63;1;2;4;6;9;15;16;22;28cx",
         {{0x1265, none}, {0x2D78, none}},
         {kind::device_attributes}},
        {"secondary attributes", "\x1b[>41;379;0cx", {{0x2D78, none}}, {}},
        {"kitty graphics", "\x1b_Gi=31;OK\x1b\\x", {{0x2D78, none}}, {kind::graphics}},
        {"kitty graphics, an error", "\x1b_Gi=31;EINVAL:base64 data\x1b\\", {}, {kind::graphics}},
        {"version", "\x1bP>|XTerm(379)\x1b\\", {}, {kind::version}},
        {"version ended by BEL", "\x1bP>|foot(1.13.1)\ax", {{0x2D78, none}}, {kind::version}},
        {"cell size", "\x1b[6;20;10t", {}, {kind::cell_pixels}},
        {"huge cell size", "\x1b[6;1000;500tx", {{0x2D78, none}}, {kind::cell_pixels}},
        {"window pixels", "\x1b[4;600;800t", {}, {kind::window_pixels}},
        {"window cells", "\x1b[8;30;100t", {}, {}},
        {"colour registers", "\x1b[?1;0;1024S", {}, {kind::color_registers}},
        {"cursor position", "\x1b[?5;1Rx", {{0x2D78, none}}, {}},
        {"an unknown string", "\x1b]11;rgb:0000/0000/0000\x1b\\x", {{0x2D78, none}}, {}},
        {"a very long kitty reply",
         "\x1b_G" + long_body + "\x1b\\x",
         {{0x2D78, none}},
         {kind::graphics}},
        {"a kitty reply cut off by a key sequence", "\x1b_Gi=31;O\x1b[A", {{0x4800, none}}, {}},
        {"cancelled", "\x1b_Gi=31\x18x", {{0x2D78, none}}, {}},
        // C1 controls as 8-bit bytes (xterm with eightBitControls), and as UTF-8 characters.
        {"version, 8-bit", "\x90>|XTerm(379)\x9cx", {{0x2D78, none}}, {kind::version}},
        {"device attributes, 8-bit",
         "\x9b?63;1;2;4;6cx",
         {{0x2D78, none}},
         {kind::device_attributes}},
        {"kitty graphics, 8-bit", "\x9fGi=31;OK\x9c", {}, {kind::graphics}},
        {"version, C1 in UTF-8",
         "\xc2\x90>|XTerm(379)\xc2\x9cx",
         {{0x2D78, none}},
         {kind::version}},
        {"device attributes, C1 in UTF-8", "\xc2\x9b?63;1;2;4;6c", {}, {kind::device_attributes}},
        {"a string with U+00DC in it",
         "\x1bP>|\xc3\x9c"
         "ber\x1b\\x",
         {{0x2D78, none}},
         {kind::version}},
    };
    for (const case_& c : cases) {
        // At once, and slower than every wait of keys: a reply may trickle while it is due.
        for (int64_t pace : {0, 40, 60, 100, 400}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pace) + " ms a byte");
            key_decoder decoder;
            // At pace 0 all bytes share one time, so no wait can run out and the decoder needs no
            // notice. At the other paces it must be told that replies are due: 60 ms a byte is
            // already more than the 50 ms an Escape waits.
            decoder.replies_due(pace > 0);
            std::vector<pc_key> keys;
            int64_t now = 1000;
            for (size_t i = 0; i < c.bytes.size(); ++i) {
                decoder.feed(uint8_t(c.bytes[i]), now, keys);
                // True for an Escape and for the byte after it that opens a string. For "\x1b_Gi"
                // the Escape and the '_' are both openings, so the clock first moves after the
                // 'G'. In "\x1b[A" only the Escape is one, and time passes after the '['.
                bool opening = c.bytes[i] == '\x1b' ||
                               (i > 0 && c.bytes[i - 1] == '\x1b' && strchr("P_]^X", c.bytes[i]));
                // Skips both the clock step and the tick. The last byte of a case is exempt, so it
                // gets its tick even when it is an opening.
                if (opening && i + 1 < c.bytes.size())
                    continue;
                now += pace;
                decoder.tick(now, keys);
            }
            // A further second brings out anything still pending, so a leftover that turns into a
            // key late is caught by the comparison below.
            decoder.tick(now + 1000, keys);
            EXPECT_EQ(describe(keys), describe(c.keys));
            std::vector<terminal_reply> replies = decoder.take_replies();
            // Guards the indexing below; a mismatch leaves the whole test, not just this pace.
            ASSERT_EQ(replies.size(), c.replies.size());
            for (size_t i = 0; i < replies.size(); ++i)
                EXPECT_EQ(int(replies[i].what), int(c.replies[i]));
        }
    }
}

TEST(key_decoder, replies_carry_what_they_say) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    // Three replies back to back at one time: each has to end at its own final byte, without a
    // pause to part them.
    for (char b : std::string("\x1b[6;1000;500t\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;4c"))
        decoder.feed(uint8_t(b), 0, keys);
    std::vector<terminal_reply> r = decoder.take_replies();
    ASSERT_EQ(r.size(), 3u);
    // The first parameter, which tells the kind of size report, stays in the list; the private
    // mark '?' and the final letter do not, as the third reply shows.
    EXPECT_EQ(r[0].parameters, (std::vector<int32_t>{6, 1000, 500}));
    EXPECT_EQ(r[1].text, "kitty(0.26.5)");
    EXPECT_EQ(r[2].parameters, (std::vector<int32_t>{62, 4}));
    EXPECT_TRUE(keys.empty());
    // Taking the replies also removes them, so a second call finds none.
    EXPECT_TRUE(decoder.take_replies().empty());
    // C2 90 and C2 9C are U+0090 and U+009C in UTF-8, the string's opening and its end. Both bytes
    // of each must stay out of the text.
    for (char b : std::string("\xc2\x90>|XTerm(379)\xc2\x9c"))
        decoder.feed(uint8_t(b), 0, keys);
    r = decoder.take_replies();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "XTerm(379)");
}

// A string that never ends (ESC P 1, ESC ] 0 ; and nothing more) is dropped at its time limit,
// however fast keys come after it, and the keys typed into it after its pause are keys; a
// string whose bytes stop is dropped once nothing has come for the sequence wait. While
// replies are due, a pause in one is waited out.
TEST(key_decoder, an_unterminated_string_ends_at_its_limit_and_gives_back_the_keys) {
    // The keys for "a12\r3". The '1' stands here once, although the opening "\x1bP1" has one too:
    // what came with the opening is lost with the string, and only the bytes typed after the pause
    // come back.
    const std::vector<pc_key> typed = {
        {0x1E61, none}, {0x0231, none}, {0x0332, none}, {0x1C0D, none}, {0x0433, none}};
    for (const char* opening : {"\x1bP1", "\x1b]0;", "\x90"}) {
        SCOPED_TRACE(opening);
        key_decoder decoder;
        std::vector<pc_key> keys;
        int64_t now = 0;
        for (const char* b = opening; *b != 0; ++b)
            decoder.feed(uint8_t(*b), now, keys);
        for (char b : std::string("a12\r3")) { // a key every 300 ms, past the string's limit
            // The keys arrive at 300, 600, 900, 1200 and 1500 ms. Each gap is short, so a wait
            // restarted by every byte might never run out; the limit has to count for the string
            // as a whole.
            now += 300;
            decoder.tick(now, keys);
            decoder.feed(uint8_t(b), now, keys);
        }
        // Gives anything that is still waiting like an Escape its full time before the keys are
        // compared.
        decoder.tick(now + key_decoder::escape_timeout_ms, keys);
        EXPECT_EQ(describe(keys), describe(typed));
        EXPECT_TRUE(decoder.take_replies().empty());
    }
    key_decoder idle;
    std::vector<pc_key> keys;
    for (char b : std::string("\x1b_GAAA"))
        idle.feed(uint8_t(b), 0, keys);
    // The bytes all came at time 0, so the deadline equals the wait itself.
    EXPECT_EQ(idle.deadline(), key_decoder::sequence_timeout_ms);
    // A tick exactly at the deadline is enough to drop the string. The 'x' fed at that same time
    // is then a key, and the three 'A's, which came without a pause, are not.
    idle.tick(idle.deadline(), keys);
    idle.feed('x', key_decoder::sequence_timeout_ms, keys);
    EXPECT_EQ(describe(keys), describe({{0x2D78, none}}));

    struct pause {
        const char* before;
        int64_t ms;
        const char* after;
    } pauses[] = {{"\x1bP>|X", 1500, "Term(379)\x1b\\"}, {"\x1b", 200, "P>|XTerm(379)\x1b\\"}};
    // The first case stops for 1500 ms inside a version string, the second for 200 ms after a bare
    // Escape, four times its usual wait. With replies due, both must resume and end as one reply.
    for (const pause& p : pauses) {
        key_decoder due;
        due.replies_due(true);
        // The vector still holds the 'x' from the idle decoder, which would fail the check for no
        // keys.
        keys.clear();
        for (const char* b = p.before; *b != 0; ++b)
            due.feed(uint8_t(*b), 0, keys);
        due.tick(p.ms, keys);
        for (const char* b = p.after; *b != 0; ++b)
            due.feed(uint8_t(*b), p.ms, keys);
        EXPECT_TRUE(keys.empty()) << describe(keys);
        EXPECT_EQ(due.take_replies().size(), 1u);
    }
}

TEST(key_decoder, a_lone_escape_waits_for_its_timeout) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    EXPECT_EQ(decoder.deadline(), 1000 + key_decoder::escape_timeout_ms);
    // With the Escape fed at 1000 and a wait of 50 ms, 1049 is the last time at which nothing may
    // come out, and 1050 the first at which the key must.
    decoder.tick(1049, keys);
    EXPECT_TRUE(keys.empty());
    decoder.tick(1050, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys[0] == (pc_key{0x011B, none}));
    EXPECT_EQ(decoder.deadline(), -1);
}

TEST(key_decoder, a_byte_after_the_timeout_is_a_key_of_its_own) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    // No tick runs in between, so feed itself has to settle the overdue Escape before it looks at
    // the new byte. Otherwise the pair would read as Alt with 'a', 0x1E00.
    decoder.feed('a', 1000 + key_decoder::escape_timeout_ms + 10, keys);
    ASSERT_EQ(keys.size(), 2u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x011B, none}));
    EXPECT_TRUE(keys[1] == (pc_key{0x1E61, none}));
}

TEST(key_decoder, a_sequence_split_across_reads_is_one_key) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    decoder.feed(0x1B, 1000, keys);
    decoder.feed('[', 1030, keys);
    // This is 60 ms after the Escape, so a 50 ms wait counted from the Escape alone would have
    // broken the sequence in two.
    decoder.feed('A', 1060, keys); // each byte within the timeout of the one before
    ASSERT_EQ(keys.size(), 1u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x4800, none}));
}

TEST(key_decoder, an_unfinished_sequence_is_dropped_when_its_time_is_up) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    for (char b : std::string("\x1b[1;5"))
        decoder.feed(uint8_t(b), 1000, keys);
    // A second after the last byte the whole beginning is discarded: neither the Escape nor "[1;5"
    // turns into keys, and the 'x' that follows stands alone.
    decoder.tick(2000, keys);
    decoder.feed('x', 2000, keys);
    ASSERT_EQ(keys.size(), 1u) << describe(keys);
    EXPECT_TRUE(keys[0] == (pc_key{0x2D78, none}));
}

// What finish makes of a beginning depends on how far it got. An Escape with one byte can be a
// complete Alt key, so "\x1bP" gives Alt and Shift with scan code 0x19; "\x1b_G" is already inside
// a string and gives nothing. "\x1b[" and a lone UTF-8 lead byte also give nothing.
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
        // A string's opening with nothing after it is Alt with the key.
        {"\x1bP", {{0x1900, uint8_t(alt | shift)}}},
        {"\x1b_", {{0x0C00, uint8_t(alt | shift)}}},
        {"\x1b_G", {}},
    };
    for (const case_& c : cases) {
        key_decoder decoder;
        std::vector<pc_key> keys;
        for (char b : c.bytes)
            decoder.feed(uint8_t(b), 0, keys);
        decoder.finish(keys);
        EXPECT_EQ(describe(keys), describe(c.keys));
        // After finish no wait may be left, so a caller that sleeps until the deadline has nothing
        // to wake up for.
        EXPECT_EQ(decoder.deadline(), -1);
    }
}

} // namespace
