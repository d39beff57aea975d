/*
 * Wraps DOS file calls in plain functions: each packs its arguments into registers, with the
 * function number in AH, and goes through call_bios. Open, create, read and write hand the
 * returned registers to one helper, which folds the carry flag and AX into a single signed value.
 */
#include "tests/dos/dos.h"

#include "core/text.h"

namespace {
constexpr uint8_t open_function = 0x3D, create_function = 0x3C, close_function = 0x3E,
                  read_function = 0x3F, write_function = 0x40;

// Carry set means failure, and DOS's error code in AX gives way to -1. Otherwise AX is a handle or
// a byte count, positive up to 32767.
int16_t result(const bios_registers& r) {
    return (r.flags & carry_flag) ? int16_t(-1) : int16_t(r.ax);
}
} // namespace

void dos_print(const char* text) {
    dos_write(1, text, uint16_t(text_length(text)));
}

int16_t dos_open(const char* name) {
    // AL 0 asks for reading only. DX holds just an offset: DOS takes the name at DS:DX, up to its
    // zero byte.
    return result(call_bios(dos_interrupt,
                            {.ax = high_low(open_function, 0), .dx = uint16_t(uintptr_t(name))}));
}

int16_t dos_create(const char* name) {
    return result(
        call_bios(dos_interrupt,
                  {.ax = high_low(create_function, 0), .cx = 0, .dx = uint16_t(uintptr_t(name))}));
}

int16_t dos_read(int16_t handle, void* to, uint16_t count) {
    return result(call_bios(dos_interrupt, {.ax = high_low(read_function, 0),
                                            .bx = uint16_t(handle),
                                            .cx = count,
                                            .dx = uint16_t(uintptr_t(to))}));
}

int16_t dos_write(int16_t handle, const void* from, uint16_t count) {
    return result(call_bios(dos_interrupt, {.ax = high_low(write_function, 0),
                                            .bx = uint16_t(handle),
                                            .cx = count,
                                            .dx = uint16_t(uintptr_t(from))}));
}

void dos_close(int16_t handle) {
    call_bios(dos_interrupt, {.ax = high_low(close_function, 0), .bx = uint16_t(handle)});
}
