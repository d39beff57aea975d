// The virtual PC's keyboard: the BIOS's queue of keys, and DOS's line input over it.
#include "platform/keyboard.h"
#include "platform/common/line_editor.h"
#include "platform/emulated/pc.h"

bool pc_machine::take_key(bool wait) {
    if (!keys_.empty())
        return true;
    if (input_ended_ || front_end_ == nullptr) {
        input_ended_ = true;
        if (line_ended_by_input_end_ && front_end_ != nullptr) {
            // The end of the input ended a line as Enter does: the program has acted on it
            // since, and the front end gets one more wait to show what came of it.
            line_ended_by_input_end_ = false;
            front_end_->wait_for_key(*this);
        }
        return false;
    }
    if (!wait) {
        if (!front_end_->poll_key(*this))
            input_ended_ = true;
        return !keys_.empty();
    }
    while (keys_.empty()) {
        if (!front_end_->wait_for_key(*this)) {
            input_ended_ = true;
            return !keys_.empty();
        }
    }
    return true;
}

pc_key pc_machine::next_key() {
    pc_key key = keys_.front();
    keys_.pop_front();
    shift_ = key.shift;
    return key;
}

int16_t pc_machine::keyboard(int16_t service) {
    switch (service) {
    case keyboard_read: {
        if (!take_key(true))
            return 0;
        pc_key key = next_key();
        return key.word == 0 ? keyboard_zero_word : int16_t(key.word);
    }
    case keyboard_peek:
        if (!take_key(false))
            return 0;
        return keys_.front().word == 0 ? keyboard_zero_word : int16_t(keys_.front().word);
    case keyboard_shift:
        return shift_;
    default:
        return 0;
    }
}

void pc_machine::erase_last_echo() {
    screen_.step_back();
    show_character(' ');
    moved();
}

console_line pc_machine::read_line(char* field, int16_t size) {
    line_editor line(field, size);
    bool typed = false;
    for (;;) {
        if (!take_key(true)) {
            if (!typed)
                return line.ended();
            line_ended_by_input_end_ = true; // a last line without its Enter
            break;
        }
        typed = true;
        uint16_t word = next_key().word;
        line_key kind = sort_line_key(word);
        if (kind == line_key::enter) {
            screen_.position.column = 1; // DOS echoes the carriage return only
            moved();
            break;
        }
        if (kind == line_key::dropped)
            continue;
        uint8_t c = uint8_t(word & 0xFF);
        switch (line.take(c)) {
        case line_echo::character:
            put_character(c);
            break;
        case line_echo::erase:
            for (int16_t i = 0; i < line.echo_times(); ++i)
                erase_last_echo();
            break;
        case line_echo::none:
            break;
        }
    }
    return line.finish();
}
