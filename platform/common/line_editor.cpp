// The line input's editing rules.
#include "platform/common/line_editor.h"

#include "platform/keyboard.h"

namespace {

// Sorts typed keys or redirected bytes and edits the line they form in a buffer the caller owns.
// What is sorted as taken goes to take, whose answer tells the caller what to echo; finish or
// ended then closes the line. count_ holds the characters of the line and stored_ those that fit
// the field, so stored_ never exceeds count_.
constexpr uint8_t grey_key_character = 0xE0;
constexpr uint8_t line_feed = 0x0A;

} // namespace

line_key sort_line_key(uint16_t key_word) {
    uint8_t c = uint8_t(key_word & 0xFF), scan = uint8_t(key_word >> 8);
    if (c == 0 || (c == grey_key_character && scan != 0) || c == line_feed)
        return line_key::dropped;
    return c == character_enter ? line_key::enter : line_key::taken;
}

line_key sort_line_byte(uint8_t byte) {
    if (byte == line_feed)
        return line_key::enter;
    return byte == 0 || byte == character_enter ? line_key::dropped : line_key::taken;
}

line_editor::line_editor(char* field, int16_t size)
    : field_(field), size_(size), room_(size > 0 ? int16_t(size - 1) : int16_t(0)) {}

line_echo line_editor::take(uint8_t c) {
    echo_times_ = 1;
    if (c == character_escape) {
        // Read before the count is cleared. After 130 characters only 127 were echoed, so only 127
        // are erased.
        echo_times_ = int16_t(count_ < line_input_limit ? count_ : line_input_limit);
        count_ = 0;
        stored_ = 0;
        return echo_times_ > 0 ? line_echo::erase : line_echo::none;
    }
    if (c == character_backspace) {
        if (count_ == 0)
            return line_echo::none;
        // Decided before the decrement: taking back the 128th character erases nothing, the 127th
        // does.
        bool echoed = count_ <= line_input_limit;
        --count_;
        // With room for 4 and 6 typed, two Backspaces leave the stored text alone; the third cuts
        // it to 3.
        if (stored_ > count_)
            stored_ = int16_t(count_);
        return echoed ? line_echo::erase : line_echo::none;
    }
    if (c < ' ') // Tab and Ctrl with a letter type nothing
        return line_echo::none;
    ++count_;
    if (stored_ < room_)
        field_[stored_++] = char(c);
    return count_ <= line_input_limit ? line_echo::character : line_echo::none;
}

console_line line_editor::finish() {
    if (size_ > 0)
        field_[stored_] = 0;
    // More characters counted than the room means the field holds only the start of the line.
    return console_line{int16_t(count_ > room_ ? console_line_too_long : console_line_read),
                        count_};
}

console_line line_editor::ended() {
    if (size_ > 0)
        field_[0] = 0;
    return console_line{console_input_ended, 0};
}
