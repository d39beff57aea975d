/*
 * Gets the state a start leaves by itself, and compares the state after a run of the program with
 * it field by field.
 */
#include "tests/dos/start_state.h"

#include <gtest/gtest.h>

// GoogleTest finds this by overload and prints the name instead of the struct's bytes.
void PrintTo(const start_state& s, std::ostream* out) {
    *out << s.name;
}

// The script is empty because START.COM reads no keys.
machine_state state_after_start(const start_state& s) {
    return run_in_dosbox(*s.pc, script(),
                         {.start = s.start, .program = dos_helper_path("START.COM")})
        .state;
}

void expect_state(const machine_state& found, const machine_state& wanted, const char* when) {
    // Without the magic the other fields mean nothing. ASSERT leaves only this function, so the
    // calling test goes on.
    ASSERT_EQ(std::string(found.magic, 4), "NWST") << when << ": no state written";
    EXPECT_EQ(int(found.mode), int(wanted.mode)) << when;
    EXPECT_EQ(int(found.columns), int(wanted.columns)) << when;
    EXPECT_EQ(int(found.rows), int(wanted.rows)) << when;
    EXPECT_EQ(found.cursor_shape, wanted.cursor_shape) << when;
    EXPECT_EQ(int(found.color_select), int(wanted.color_select)) << when << ": border";
    constexpr uint8_t blink = 0x20;
    EXPECT_EQ(found.mode_control_byte & blink, wanted.mode_control_byte & blink) << when;
    // Compared with 0 and not with `wanted`: a leftover key is a failure whatever the start left.
    EXPECT_EQ(int(found.keys_waiting), 0)
        << when << ": keys left in the BIOS's buffer, the first " << std::hex << found.first_key;
    EXPECT_EQ(int(found.page), int(wanted.page)) << when << ": the page shown";
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(found.cursor_positions[p], wanted.cursor_positions[p])
            << when << ": the cursor's position on page " << p;
    EXPECT_EQ(found.text_sum, wanted.text_sum) << when << ": the text screen";
    EXPECT_EQ(found.font_sum, wanted.font_sum) << when << ": the text font";
    EXPECT_EQ(found.vesa_mode, wanted.vesa_mode) << when << ": the VESA mode";
    EXPECT_EQ(int(found.cursor_start_line), int(wanted.cursor_start_line)) << when;
    EXPECT_EQ(int(found.cursor_end_line), int(wanted.cursor_end_line)) << when;
    // Both must agree before the registers below are compared, which count only on a VGA.
    ASSERT_EQ(found.vga, wanted.vga) << when;
    if (!wanted.vga)
        return;
    EXPECT_EQ(found.mode_control & 0x08, wanted.mode_control & 0x08) << when << ": blinking";
    EXPECT_EQ(int(found.misc_output), int(wanted.misc_output))
        << when << ": the miscellaneous output register";
    for (int i = 0; i < int(sizeof(found.crtc)); ++i)
        EXPECT_EQ(int(found.crtc[i]), int(wanted.crtc[i]))
            << when << ": CRT controller register " << std::hex << i;
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(int(found.palette_registers[i]), int(wanted.palette_registers[i]))
            << when << ": palette register " << i;
    // Three bytes a register, so byte 22 belongs to register 7. Only the first difference is
    // reported, since a lost palette would otherwise give hundreds of failures.
    for (int i = 0; i < 768; ++i)
        if (found.dac[i] != wanted.dac[i]) {
            ADD_FAILURE() << when << ": DAC register " << i / 3 << " differs";
            break;
        }
}
