// One key per wait, a polling screen left to settle, the screen shown whenever it changed.
#include "platform/front_ends/driver/driver.h"

void pc_driver::queue(const std::vector<pc_key>& keys) {
    for (pc_key key : keys)
        queue(key);
}

bool pc_driver::look(pc_machine& pc, bool polling) {
    bool changed = !started_;
    if (!started_ || pc.screen_version() != shown_version_)
        changed = screen_differs(pc) || changed;
    started_ = true;
    shown_version_ = pc.screen_version();
    at_wait(pc, changed, polling);
    return changed;
}

pc_driver::handed pc_driver::hand_over(pc_machine& pc, bool polling) {
    unsettled_polls_ = 0;
    // A pause means nothing to a program that waits.
    while (!polling && !queue_.empty() && queue_.front().pause)
        queue_.pop_front();
    if (ending() || queue_.empty() || !takes_keys())
        return handed::nothing;
    step next = queue_.front();
    queue_.pop_front();
    if (next.pause)
        return handed::pause;
    // One key at a time, so the program shows the screen between keys as it would on a PC.
    pc.push_key(next.key);
    ++typed_;
    return handed::key;
}

bool pc_driver::wait_for_key(pc_machine& pc) {
    for (;;) {
        look(pc, false);
        if (hand_over(pc, false) == handed::key)
            return true;
        if (out_of_keys())
            return false;
        await_keys(-1);
    }
}

bool pc_driver::poll_key(pc_machine& pc) {
    // A program that polls may still be drawing (the information screen writes its lines after
    // its first poll): its key goes in once a poll finds the screen as the last one left it.
    if (look(pc, true) && settle_ && !ending() && unsettled_polls_ < longest_unsettled) {
        ++unsettled_polls_;
        return true;
    }
    if (hand_over(pc, true) != handed::nothing)
        return true;
    if (out_of_keys())
        return false;
    await_keys(poll_wait_ms);
    if (ending())
        return false;
    hand_over(pc, true);
    // An end found here is told at the next poll, once the program has drawn what it draws
    // between polls and the screen has shown it.
    return true;
}
