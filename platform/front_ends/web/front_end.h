// The virtual PC on a web page: its picture on the canvas and its text cells in a live region
// at every wait, keys from the page's keyboard and from the address's scripted start.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/front_ends/driver/driver.h"

class web_front_end : public pc_driver {
public:
    // A key the page's keyboard typed.
    void press(pc_key key) { queue(key); }
    // Key text as a terminal would send it (so "\x1b[B" is Down), typed one key per wait.
    void type(std::string_view text);

    // How long the program runs through queued keys before the browser gets its turn: a long
    // script plays in batches, with the screen and the script's progress shown between them.
    static constexpr double batch_ms = 12;

private:
    // The picture on the canvas and the text in the live region, when they changed.
    void at_wait(const pc_machine& pc, bool changed, bool polling) override;
    // Gives the browser its turn until a key comes or the time is up.
    void await_keys(int timeout_ms) override;
    // More keys can come from the page as long as it is open.
    bool input_over() const override { return false; }

    void show(const pc_machine& pc);

    std::vector<uint8_t> rgba_;
    bool unshown_ = false;    // the screen changed since it was last shown
    double batch_start_ = -1; // when the batch of queued keys began (ms), -1 while none runs
    size_t script_keys_ = 0;  // the keys of the scripts typed so far
};
