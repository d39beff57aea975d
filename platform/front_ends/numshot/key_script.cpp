// A fixed list of keys typed one at a time, each once the screen it acts on has settled.
#include "platform/front_ends/numshot/key_script.h"

bool key_script::look(const pc_machine& pc, bool polling) {
    bool changed = !started_;
    if (!started_ || pc.screen_version() != shown_version_) {
        // Changes can undo each other (lines that overwrite each other, written again): the
        // picture tells.
        pc_picture now = take_picture(pc);
        changed = changed || now.width != picture_.width || now.height != picture_.height ||
                  now.rgb != picture_.rgb;
        picture_ = std::move(now);
    }
    started_ = true;
    shown_version_ = pc.screen_version();
    at_wait(pc, changed, polling);
    return changed;
}

bool key_script::hand_over(pc_machine& pc) {
    unsettled_polls_ = 0;
    if (keys_.empty() || stopped_)
        return false;
    pc.push_key(keys_.front());
    keys_.pop_front();
    ++typed_;
    return true;
}

bool key_script::wait_for_key(pc_machine& pc) {
    look(pc, false);
    return hand_over(pc);
}

bool key_script::poll_key(pc_machine& pc) {
    if (look(pc, true) && unsettled_polls_ < longest_unsettled && !stopped_) {
        ++unsettled_polls_;
        return true; // no key yet: the program runs on
    }
    return hand_over(pc);
}
