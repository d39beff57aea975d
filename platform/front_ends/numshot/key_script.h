// A front end that types a fixed list of keys, one at a time, as a person types at what the
// screen shows: a key goes in only when the program waits for one, and a program that polls
// (the information screen writes its lines after its first poll) gets it once its screen has
// settled. Changes that undo each other are no change: the picture tells.
#pragma once

#include <stddef.h>

#include <vector>

#include "platform/emulated/pc.h"
#include "platform/emulated/picture.h"
#include "platform/front_ends/driver/driver.h"

class key_script : public pc_driver {
public:
    explicit key_script(const std::vector<pc_key>& keys) { queue(keys); }

    // No more keys after this wait: the program sees its input end.
    void stop() { stopped_ = true; }
    // The screen at the last wait.
    const pc_picture& picture() const { return picture_; }

protected:
    // at_wait: the next key to go in is number typed() (or none is left).
    bool screen_differs(const pc_machine& pc) override;
    bool ending() const override { return stopped_; }

private:
    bool stopped_ = false;
    pc_picture picture_;
};
