// The DOS services (INT 21h) that the program and its test helpers call: the function
// numbers (AH), named once.
#pragma once

#include <stdint.h>

namespace int21 {

constexpr uint8_t write_text_function = 0x09;    // DS:DX text up to "$" (start.S, by number)
constexpr uint8_t set_vector_function = 0x25;    // AL the vector, DS:DX the handler
constexpr uint8_t stay_resident_function = 0x31; // AL the status, DX the paragraphs kept
constexpr uint8_t in_dos_flag_function = 0x34;   // ES:BX the byte that is not 0 inside DOS
constexpr uint8_t get_vector_function = 0x35;    // AL the vector; ES:BX the handler
constexpr uint8_t create_function = 0x3C;        // CX the attributes, DS:DX the name
constexpr uint8_t open_function = 0x3D;          // AL the access, DS:DX the name
constexpr uint8_t close_function = 0x3E;
constexpr uint8_t read_function = 0x3F;     // BX the handle, CX the bytes, DS:DX the buffer
constexpr uint8_t write_function = 0x40;    // BX the handle, CX the bytes, DS:DX the buffer
constexpr uint8_t ioctl_function = 0x44;    // AL 0: get device information, 1: set it
constexpr uint8_t allocate_function = 0x48; // BX the paragraphs; AX the block's segment
constexpr uint8_t resize_function = 0x4A;   // ES the block, BX the paragraphs
constexpr uint8_t exit_function = 0x4C;     // AL the status (start.S, by number)
constexpr uint8_t set_psp_function = 0x50;  // BX the program segment prefix DOS counts current
constexpr uint8_t get_psp_function = 0x51;  // BX the current program segment prefix

} // namespace int21
