// Writes the video cards' numbers that the DOS stand-in (stand_in.asm) programs, from
// platform/bios/vga_registers.h, as an include file of NASM's: the stand-in reads the cards
// by the same numbers as NUMWORDS.COM and the DOS test helpers.
#include <stdio.h>

#include "platform/bios/vga_registers.h"

namespace {

struct constant {
    const char* name;
    unsigned value;
};

constexpr constant constants[] = {
    {"GRAPHICS_MEMORY_SEGMENT", graphics_memory_segment},
    {"MONO_MEMORY_SEGMENT", mono_memory_segment},
    {"COLOR_MEMORY_SEGMENT", color_memory_segment},
    {"GRAPHICS_PORT", graphics_port},
    {"READ_MAP_REGISTER", read_map_register},
    {"MISCELLANEOUS_REGISTER", miscellaneous_register},
    {"GRAPHICS_SHOWN", graphics_shown},
    {"DAC_READ_INDEX_PORT", dac_read_index_port},
    {"DAC_DATA_PORT", dac_data_port},
    {"INPUT_STATUS_OFFSET", input_status_offset},
    {"ATTRIBUTE_INDEX_PORT", attribute_index_port},
    {"ATTRIBUTE_KEEP_PICTURE", attribute_keep_picture},
    {"CURSOR_START_REGISTER", cursor_start_register},
    {"CURSOR_END_REGISTER", cursor_end_register},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: stand_in_constants OUTPUT.inc\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "w");
    if (out == nullptr) {
        perror(argv[1]);
        return 1;
    }
    fprintf(out, "; The video cards' numbers, written from platform/bios/vga_registers.h.\n");
    for (const constant& c : constants)
        fprintf(out, "%-24s equ 0%Xh\n", c.name, c.value);
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
