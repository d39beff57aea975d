// The start code's processor check over the flags, machine status word and floating-point
// unit of the processors the program may meet.
#include <gtest/gtest.h>
#include <stdint.h>

extern "C" {
int run_processor_check();
extern uint16_t emulated_flags, emulated_flags_kept, emulated_flags_set;
extern uint16_t emulated_machine_status, emulated_fpu_status, emulated_fpu_control;
}

namespace {

constexpr int fine = 0, too_old = 1, no_fpu = 2;

struct processor {
    const char* name;
    uint16_t flags_kept; // of what is written to the flags
    uint16_t flags_set;  // always read as set
    uint16_t machine_status;
    uint16_t fpu_status;  // what FNSTSW stores after FNINIT; 5A5Ah left as it was: no unit
    uint16_t fpu_control; // what FNSTCW stores after FNINIT
    int expected;
};

constexpr uint16_t no_store = 0x5A5A;
constexpr uint16_t em = 0x0004, mp = 0x0002, et = 0x0010;

const processor processors[] = {
    {"8086 or 8088", 0x0FD7, 0xF002, 0, no_store, no_store, too_old},
    {"8086 with an 8087", 0x0FD7, 0xF002, 0, 0x0000, 0x037F, too_old},
    {"80186", 0x0FD7, 0xF002, 0, no_store, no_store, too_old},
    {"286 in real mode", 0x0FD7, 0x0002, 0, 0x0000, 0x037F, too_old},
    {"386 with a 387", 0x7FD7, 0x0002, mp | et, 0x0000, 0x037F, fine},
    {"386 without a 387, emulation asked", 0x7FD7, 0x0002, em, no_store, no_store, no_fpu},
    {"386 without a 387, no emulation asked", 0x7FD7, 0x0002, 0, no_store, no_store, no_fpu},
    {"386 with a bus that reads back zeros", 0x7FD7, 0x0002, 0, 0x0000, 0x0000, no_fpu},
    {"486SX", 0x7FD7, 0x0002, em | et, no_store, no_store, no_fpu},
    {"486DX", 0x7FD7, 0x0002, mp | et, 0x0000, 0x037F, fine},
    {"Pentium, status word with stale bits", 0x7FD7, 0x0002, et, 0x0000, 0x037F, fine},
};

TEST(processor_check, tells_each_processor_apart) {
    for (const processor& p : processors) {
        for (uint16_t start_flags : {uint16_t(0x0002), uint16_t(0x0246), uint16_t(0x0202)}) {
            emulated_flags_kept = p.flags_kept;
            emulated_flags_set = p.flags_set;
            emulated_flags = uint16_t((start_flags & p.flags_kept) | p.flags_set);
            uint16_t flags_before = emulated_flags;
            emulated_machine_status = p.machine_status;
            emulated_fpu_status = p.fpu_status;
            emulated_fpu_control = p.fpu_control;
            int result = run_processor_check();
            EXPECT_EQ(result, p.expected) << p.name;
            EXPECT_EQ(emulated_flags, flags_before) << p.name << ": the flags given back";
        }
    }
}

} // namespace
