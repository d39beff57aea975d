// A front end that types a fixed list of keys, one at a time, as a person types at what the
// screen shows: a key goes in only when the program waits for one, and a program that polls
// (the information screen writes its lines after its first poll) gets it once its screen has
// settled.
#pragma once

#include <stddef.h>

#include <deque>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/emulated/picture.h"

class key_script : public pc_front_end {
public:
    explicit key_script(const std::vector<pc_key>& keys) : keys_(keys.begin(), keys.end()) {}

    bool wait_for_key(pc_machine& pc) override;
    bool poll_key(pc_machine& pc) override;

    // No more keys after this wait: the program sees its input end.
    void stop() { stopped_ = true; }
    // How many keys have gone in.
    size_t typed() const { return typed_; }
    // The screen at the last wait.
    const pc_picture& picture() const { return picture_; }

protected:
    // The program waits (`polling` when it only looks for a key and runs on without one):
    // `changed` when the screen shows something else than at the wait before. The next key to
    // go in is number typed() (or none is left).
    virtual void at_wait(const pc_machine& pc, bool changed, bool polling) = 0;

private:
    // A program whose screen changes at every poll gets its key after this many.
    static constexpr int longest_unsettled = 1000;

    bool look(const pc_machine& pc, bool polling);
    bool hand_over(pc_machine& pc);

    std::deque<pc_key> keys_;
    size_t typed_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    uint64_t shown_version_ = 0;
    pc_picture picture_;
    int unsettled_polls_ = 0;
};
