// The video cards' ports, registers and memory that NUMWORDS.COM and the DOS test helpers
// program or read beyond what the BIOS offers: the EGA's and VGA's registers, the few of the
// CGA and of the monochrome cards (the Hercules card's graphics), and where each shows its
// picture in memory. Each number once, for the program and the tests alike.
#pragma once

#include <stdint.h>

// Video memory: the EGA's and VGA's graphics, the monochrome cards', the colour cards' text.
constexpr uint16_t graphics_memory_segment = 0xA000, mono_memory_segment = 0xB000,
                   color_memory_segment = 0xB800;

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
// The VGA's miscellaneous output register, read here (written at 3C2h).
constexpr uint16_t misc_output_read_port = 0x3CC;
// The DAC, read from register 0 on, red, green and blue of each.
constexpr uint16_t dac_read_index_port = 0x3C7, dac_data_port = 0x3C9;
// The attribute controller: reading the input status register (at the CRT controller's
// port + 6, 3BAh or 3DAh) sets its flip-flop to the index; an index with bit 5 set keeps the
// picture on.
constexpr uint16_t input_status_offset = 6, attribute_index_port = 0x3C0,
                   attribute_read_port = 0x3C1;
constexpr uint8_t attribute_keep_picture = 0x20;
constexpr uint8_t mode_control_register = 0x10, overscan_register = 0x11, color_plane_enable = 0x12;
constexpr uint8_t attribute_blink_bit = 0x08; // in the mode control register
// The CRT controller (at the port of the BIOS data area): the text cursor's lines.
constexpr uint8_t cursor_start_register = 0x0A, cursor_end_register = 0x0B;

// The CGA's mode control and colour select registers, which it only writes.
constexpr uint16_t cga_mode_port = 0x3D8, cga_color_select_port = 0x3D9;
constexpr uint8_t cga_blink_bit = 0x20; // in the mode control register

// The monochrome cards' CRT controller (index at the port, data at the next one) and status
// register; the Hercules card's display mode control and configuration switch.
constexpr uint16_t mono_crtc_port = 0x3B4, mono_status_port = 0x3BA;
constexpr uint16_t hercules_mode_port = 0x3B8, hercules_config_port = 0x3BF;
constexpr uint8_t hercules_retrace_bit = 0x80; // in the status register: vertical retrace
// In the mode control register (and the BIOS's copy of it): graphics, and the picture shown.
constexpr uint8_t hercules_mode_graphics = 0x02, hercules_mode_enabled = 0x08;
constexpr uint8_t hercules_config_allow_graphics = 0x01;
