// The whole program run on a scripted virtual PC.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>

#include <functional>
#include <string>

#include "platform/front_ends/test_host/test_host.h"
#include "shell/program.h"

struct program_run {
    test_host host;
    int16_t status = -1;

    explicit program_run(pc_config config = {adapter_vga, 256, 3}) : host(config) {}

    // Runs the program until it ends; the script must end it or run out.
    program_run& run() {
        status = numwords_main();
        return *this;
    }
    program_run& type(const std::string& text) {
        host.type(text);
        return *this;
    }

    // The first screen shown at a wait that `wanted` accepts; fails the test when none is.
    const screen_snapshot& first(const std::function<bool(const screen_snapshot&)>& wanted) const {
        for (const screen_snapshot& s : host.snapshots())
            if (wanted(s))
                return s;
        ADD_FAILURE() << "no such screen among " << host.snapshots().size();
        static const screen_snapshot none;
        return none;
    }
    const screen_snapshot& last() const { return host.last(); }
};

// The menu screen is the one with the box's top-left corner on it.
inline bool is_menu(const screen_snapshot& s) {
    for (const pc_cell& c : s.cells)
        if (c.character == 0xDA)
            return true;
    return false;
}
