// Small DOS services for the test helpers and BENCH.COM: files, far memory, interrupt vectors.
#pragma once

#include <stdint.h>

#include "platform/bios/bios.h"

// Writes a zero-terminated text to standard output.
void dos_print(const char* text);
// Opens (or creates) a file; -1 on failure.
int16_t dos_open(const char* name);
int16_t dos_create(const char* name);
// Bytes read or written, or -1.
int16_t dos_read(int16_t handle, void* to, uint16_t count);
int16_t dos_write(int16_t handle, const void* from, uint16_t count);
void dos_close(int16_t handle);

// A byte `at` bytes into the memory that starts at paragraph `segment`.
inline uint8_t peek_far(uint16_t segment, uint32_t at) {
    return peek_byte(uint16_t(segment + (at >> 4)), uint16_t(at & 15));
}
inline void poke_far(uint16_t segment, uint32_t at, uint8_t value) {
    poke_byte(uint16_t(segment + (at >> 4)), uint16_t(at & 15), value);
}
// `count` bytes from `at` bytes into the memory at paragraph `segment` to `to`, and back.
void copy_from_far(void* to, uint16_t segment, uint32_t at, uint16_t count);
void copy_to_far(uint16_t segment, uint32_t at, const void* from, uint16_t count);

// Where a program's command line is in its PSP: its length, then its characters.
constexpr uint16_t command_tail_length = 0x80, command_tail = 0x81;

// Points interrupt `vector` at `handler` (in this program's segment), keeping the handler it
// replaces in `previous` (offset, segment) for the new one to go on to.
void hook_vector(uint8_t vector, void (*handler)(), uint16_t (&previous)[2]);

// Writes `bytes` from `at` bytes into the memory that starts at paragraph `segment` to an
// open file; false when DOS wrote less.
bool dos_write_far(int16_t handle, uint16_t segment, uint32_t at, uint32_t bytes);
