// The VGA's (and EGA's) registers that the DOS test helpers read back, beyond what the BIOS
// reports: the ports, the register indexes and their bits.
#pragma once

#include <stdint.h>

// The graphics controller: index, then data.
constexpr uint16_t graphics_index_port = 0x3CE, graphics_data_port = 0x3CF;
constexpr uint8_t read_map_register = 4, miscellaneous_register = 6;
constexpr uint8_t graphics_shown = 0x01; // in the miscellaneous register
// The DAC, read from register 0 on, red, green and blue of each.
constexpr uint16_t dac_read_index_port = 0x3C7, dac_data_port = 0x3C9;
// The attribute controller: reading the input status register (at the CRT controller's
// port + 6, 3BAh or 3DAh) sets its flip-flop to the index; an index with bit 5 set keeps the
// picture on.
constexpr uint16_t input_status_offset = 6, attribute_index_port = 0x3C0,
                   attribute_read_port = 0x3C1;
constexpr uint8_t attribute_keep_picture = 0x20;
constexpr uint8_t mode_control_register = 0x10, overscan_register = 0x11, color_plane_enable = 0x12;
// The CRT controller (at the port of the BIOS data area): the text cursor's lines.
constexpr uint8_t cursor_start_register = 0x0A, cursor_end_register = 0x0B;
