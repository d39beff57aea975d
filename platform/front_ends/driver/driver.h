// What every front end of the virtual PC does alike: a queue of keys typed one per wait, the
// rule that a polling program gets its key once its screen has settled, and the check whether
// the screen changed since the last wait. A front end keeps only what is its own: where the
// screen goes (a terminal, a canvas, PNG files, a test's snapshots) and where keys come from.
//
// A key's journey: the front end queues it (from a terminal's bytes, a page's keyboard, a
// script); the program asks for a key (wait_for_key) or looks for one (poll_key); the driver
// shows the screen first (at_wait), then hands over one queued key to the machine's BIOS queue.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/emulated/pc.h"

class pc_driver : public pc_front_end {
public:
    // How long a poll for a key waits for input before the program runs on.
    static constexpr int poll_wait_ms = 40;
    // A screen that changes at every poll gets its key after this many polls all the same.
    static constexpr int longest_unsettled = 1000;

    // `settle`: a poll hands over no key while the screen is still changing (a person types at
    // what the screen shows). Off, every poll takes the next step of the queue at once.
    explicit pc_driver(bool settle = true) : settle_(settle) {}

    bool wait_for_key(pc_machine& pc) final;
    bool poll_key(pc_machine& pc) final;
    // Kept, for the front end to pass on when it sees fit.
    void write_output(const char* text, size_t length) override { output_.append(text, length); }

    // Keys to hand over, one per wait, in order.
    void queue(pc_key key) { queue_.push_back(step{false, key}); }
    void queue(const std::vector<pc_key>& keys);
    // At the next poll no key goes in (a wait passes over it).
    void queue_pause() { queue_.push_back(step{true, {}}); }
    bool has_queued() const { return !queue_.empty(); }
    // How many keys have gone in.
    size_t typed() const { return typed_; }
    // What the program wrote to standard output.
    const std::string& output() const { return output_; }

protected:
    // The program waits (`polling`: it only looks for a key and runs on without one);
    // `changed` when the screen shows something else than at the wait before (always at the
    // first). Called at every wait.
    virtual void at_wait(const pc_machine& pc, bool changed, bool polling) = 0;
    // Whether the screen differs from the last wait's, asked only when the machine counts a
    // change since: changes can undo each other, which a front end may look for.
    virtual bool screen_differs(const pc_machine&) { return true; }
    // Waits up to `timeout_ms` (-1: for as long as it takes) for more keys to be queued, or
    // for something else of the front end's own (a resize, a signal).
    virtual void await_keys(int timeout_ms) { (void)timeout_ms; }
    // No more keys can come than those queued.
    virtual bool input_over() const { return true; }
    // The run is ending early: the program is told that its input has ended.
    virtual bool ending() const { return false; }
    // Whether a queued key may go in now (a terminal too small to show the screen holds them).
    virtual bool takes_keys() const { return true; }

private:
    struct step {
        bool pause;
        pc_key key;
    };
    enum class handed { key, pause, nothing };

    bool look(pc_machine& pc, bool polling);
    handed hand_over(pc_machine& pc, bool polling);
    bool out_of_keys() const { return ending() || (input_over() && queue_.empty()); }

    bool settle_;
    std::deque<step> queue_;
    size_t typed_ = 0;
    bool started_ = false;
    uint64_t shown_version_ = 0;
    int unsettled_polls_ = 0;
    std::string output_;
};
