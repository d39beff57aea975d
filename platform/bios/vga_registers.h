// The EGA's and VGA's registers that NUMWORDS.COM and the DOS test helpers program or read
// beyond what the BIOS offers: the ports, the register indexes and their bits.
#pragma once

#include <stdint.h>

// The sequencer and the graphics controller: index at the port, data at the next one.
constexpr uint16_t sequencer_port = 0x3C4, graphics_port = 0x3CE;
constexpr uint16_t graphics_index_port = graphics_port, graphics_data_port = graphics_port + 1;
// Sequencer registers.
constexpr uint8_t map_mask_register = 2, memory_mode_register = 4;
// Graphics controller registers.
constexpr uint8_t set_reset_register = 0, enable_set_reset_register = 1, rotate_register = 3,
                  read_map_register = 4, graphics_mode_register = 5, miscellaneous_register = 6,
                  bit_mask_register = 8;
constexpr uint8_t graphics_shown = 0x01; // in the miscellaneous register
constexpr uint8_t all_planes = 0x0F;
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
