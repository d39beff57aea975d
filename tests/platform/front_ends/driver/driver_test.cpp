// The front ends' driver: one key per wait, a polling screen left to settle, pauses, the end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/front_ends/driver/driver.h"

namespace {

struct wait_seen {
    bool changed;
    bool polling;
};

// A driver that records its waits; its screen differs on a change unless told otherwise.
class recording_driver : public pc_driver {
public:
    explicit recording_driver(bool settle) : pc_driver(settle) {}
    std::vector<wait_seen> waits;
    bool changes_undone = false;

private:
    void at_wait(const pc_machine&, bool changed, bool polling) override {
        waits.push_back({changed, polling});
    }
    bool screen_differs(const pc_machine&) override { return !changes_undone; }
};

struct driver_test : ::testing::Test {
    pc_machine pc{pc_config{}};
    pc_key a{0x1E61, 0};
    void draw(const char* text) { pc.write_text(text); }
};

TEST_F(driver_test, a_poll_hands_over_no_key_until_the_screen_has_settled) {
    recording_driver driver(true);
    driver.queue(a);
    EXPECT_TRUE(driver.poll_key(pc)); // the first look always counts as a change
    EXPECT_EQ(driver.typed(), 0u);
    draw("x");
    EXPECT_TRUE(driver.poll_key(pc));
    EXPECT_EQ(driver.typed(), 0u);
    EXPECT_TRUE(driver.poll_key(pc)); // as the last poll left it
    EXPECT_EQ(driver.typed(), 1u);
    ASSERT_EQ(driver.waits.size(), 3u);
    EXPECT_TRUE(driver.waits[1].changed && driver.waits[1].polling);
    EXPECT_FALSE(driver.waits[2].changed);
}

TEST_F(driver_test, a_screen_that_never_settles_gets_its_key_all_the_same) {
    recording_driver driver(true);
    driver.queue(a);
    int polls = 0;
    while (driver.typed() == 0 && polls < 10 * pc_driver::longest_unsettled) {
        draw(polls % 2 == 0 ? "x" : "y");
        pc.set_position(1, 1);
        driver.poll_key(pc);
        ++polls;
    }
    EXPECT_EQ(polls, pc_driver::longest_unsettled + 1);
}

TEST_F(driver_test, without_settling_every_poll_takes_the_next_step) {
    recording_driver driver(false);
    driver.queue(a);
    driver.queue_pause();
    driver.queue(a);
    draw("x");
    EXPECT_TRUE(driver.poll_key(pc));
    EXPECT_EQ(driver.typed(), 1u);
    EXPECT_TRUE(driver.poll_key(pc)); // the pause: no key
    EXPECT_EQ(driver.typed(), 1u);
    EXPECT_TRUE(driver.poll_key(pc));
    EXPECT_EQ(driver.typed(), 2u);
    EXPECT_FALSE(driver.poll_key(pc)); // nothing left: the input has ended
}

TEST_F(driver_test, a_wait_passes_over_pauses_and_takes_one_key) {
    recording_driver driver(true);
    driver.queue_pause();
    driver.queue(a);
    driver.queue(a);
    EXPECT_TRUE(driver.wait_for_key(pc));
    EXPECT_EQ(driver.typed(), 1u);
    EXPECT_TRUE(driver.wait_for_key(pc));
    EXPECT_FALSE(driver.wait_for_key(pc));
    EXPECT_EQ(driver.typed(), 2u);
    EXPECT_EQ(driver.waits.size(), 3u);
}

TEST_F(driver_test, changes_that_undo_each_other_are_no_change) {
    recording_driver driver(true);
    driver.changes_undone = true;
    driver.queue(a);
    driver.poll_key(pc);
    draw("x");
    EXPECT_TRUE(driver.poll_key(pc));
    EXPECT_FALSE(driver.waits.back().changed);
    EXPECT_EQ(driver.typed(), 1u);
}

} // namespace
