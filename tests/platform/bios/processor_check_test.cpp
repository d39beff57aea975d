// The start code's processor check over the flags registers of the processors the program
// may meet.
#include <gtest/gtest.h>
#include <stdint.h>

extern "C" {
int run_processor_check();
extern uint16_t emulated_flags, emulated_flags_kept, emulated_flags_set;
}

namespace {

constexpr int fine = 0, too_old = 1;

struct processor {
    const char* name;
    uint16_t flags_kept; // of what is written to the flags
    uint16_t flags_set;  // always read as set
    int expected;
};

const processor processors[] = {
    {"8086 or 8088", 0x0FD7, 0xF002, too_old},     {"80186", 0x0FD7, 0xF002, too_old},
    {"286 in real mode", 0x0FD7, 0x0002, too_old}, {"386", 0x7FD7, 0x0002, fine},
    {"486 or later", 0x7FD7, 0x0002, fine},
};

TEST(processor_check, tells_each_processor_apart_and_gives_the_flags_back) {
    for (const processor& p : processors) {
        for (uint16_t start_flags : {uint16_t(0x0002), uint16_t(0x0246), uint16_t(0x0202)}) {
            emulated_flags_kept = p.flags_kept;
            emulated_flags_set = p.flags_set;
            emulated_flags = uint16_t((start_flags & p.flags_kept) | p.flags_set);
            uint16_t flags_before = emulated_flags;
            EXPECT_EQ(run_processor_check(), p.expected) << p.name;
            EXPECT_EQ(emulated_flags, flags_before) << p.name;
        }
    }
}

} // namespace
