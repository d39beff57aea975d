// The virtual PC shown in a terminal and fed from its keyboard, or from a pipe.
#pragma once

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/terminal.h"

class terminal_front_end : public pc_front_end {
public:
    // How long a poll for a key waits for input before the program goes on.
    static constexpr int poll_wait_ms = 40;

    terminal_front_end(terminal_session& session, color_depth depth);

    bool wait_for_key(pc_machine& pc) override;
    bool poll_key(pc_machine& pc) override;
    // Kept until the terminal has been given back; see take_output.
    void write_output(const char* text, size_t length) override;

    // What the program wrote to standard output.
    const std::string& output() const { return output_; }

private:
    void act_on_signals();
    void show(pc_machine& pc);
    // Waits up to `timeout_ms` (-1: without end) for input or a signal, and decodes what came.
    void wait_for_input(int timeout_ms);
    bool hand_over_key(pc_machine& pc);
    // Acts on signals, shows the screen and hands over a decoded key if there is one.
    bool offer_key(pc_machine& pc);
    int timeout_until_deadline(int longest_ms) const;

    terminal_session& session_;
    key_decoder decoder_;
    screen_renderer renderer_;
    std::vector<pc_key> decoded_;
    std::deque<pc_key> pending_;
    bool input_ended_ = false;
    bool redraw_ = true;
    uint64_t shown_version_ = 0;
    terminal_size size_;
    std::string frame_;
    std::string last_text_;
    std::string output_;
};
