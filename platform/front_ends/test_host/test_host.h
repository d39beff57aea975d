// A front end for tests: a virtual PC driven by a script of keys, with a snapshot of the
// screen taken every time the program waits for a key.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/front_ends/driver/driver.h"

// What the screen showed at one wait.
struct screen_snapshot {
    int16_t mode = 0;
    int16_t columns = 0;
    int16_t rows = 0;
    int16_t width = 0;
    int16_t height = 0;
    std::vector<pc_cell> cells;
    std::vector<uint8_t> pixels;
    std::vector<int32_t> palette;
    bool cursor = false;
    text_position position{1, 1};
    int16_t text_color = 7;

    const pc_cell& cell(int16_t row, int16_t column) const {
        return cells[size_t(row - 1) * columns + size_t(column - 1)];
    }
    uint8_t pixel(int16_t x, int16_t y) const { return pixels[size_t(y) * width + size_t(x)]; }
    // `count` characters from (row, column) on, as code page 437 bytes; empty cells as blanks.
    std::string chars(int16_t row, int16_t column, int16_t count) const;
    // One text row in UTF-8, trailing blanks cut; empty cells show as blanks.
    std::string row_text(int16_t row) const;
    // All rows, numbered, for readable failures.
    std::string text() const;
};

screen_snapshot take_snapshot(const pc_machine& pc);

// Keys go in as the script has them, one at every wait, without waiting for a polling screen
// to settle: a pause in the script is what lets a poll pass without a key.
class test_host : public pc_driver {
public:
    explicit test_host(const pc_config& config);
    ~test_host() override;

    // The script: characters typed on a US keyboard ('\n' is Enter), key words with shift
    // flags, and pauses, at which one poll finds no key.
    test_host& type(const std::string& text);
    test_host& key(uint16_t word, uint8_t shift = 0);
    test_host& pause();

    pc_machine& pc() { return *pc_; }
    const std::vector<screen_snapshot>& snapshots() const { return snapshots_; }
    const screen_snapshot& last() const { return snapshots_.back(); }

private:
    void at_wait(const pc_machine& pc, bool, bool) override {
        snapshots_.push_back(take_snapshot(pc));
    }

    std::unique_ptr<pc_machine> pc_;
    pc_machine* replaced_ = nullptr; // attached before this host
    std::vector<screen_snapshot> snapshots_;
};
