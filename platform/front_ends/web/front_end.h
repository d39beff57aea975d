// The virtual PC on a web page: its picture on the canvas and its text cells in a live region
// at every wait, keys from the page's keyboard and from the address's scripted start.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/emulated/pc.h"

class web_front_end : public pc_front_end {
public:
    // How long a poll for a key gives the browser before the program goes on.
    static constexpr int poll_wait_ms = 40;

    bool wait_for_key(pc_machine& pc) override;
    bool poll_key(pc_machine& pc) override;
    void write_output(const char* text, size_t length) override;

    // A key the page's keyboard typed.
    void press(pc_key key) { pending_.push_back(key); }
    // Key text as a terminal would send it (so "\x1b[B" is Down), typed one key per wait.
    void type(std::string_view text);
    // What the program wrote to standard output.
    const std::string& output() const { return output_; }

private:
    void show(pc_machine& pc);
    bool hand_over_key(pc_machine& pc);

    // A program whose screen changes at every poll gets its key after this many polls.
    static constexpr int longest_unsettled = 1000;

    std::deque<pc_key> pending_;
    int unsettled_polls_ = 0;
    bool shown_ = false;
    uint64_t shown_version_ = 0;
    std::vector<uint8_t> rgba_;
    std::string output_;
};
