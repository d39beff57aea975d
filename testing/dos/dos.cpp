/*
 * Wraps DOS calls by loading registers and raising the DOS interrupt through call_bios, and moves
 * bytes between the program's own data and far memory. Buffers and names are passed as 16-bit
 * offsets, so they must lie in the program's own segment. That is why dos_write_far first copies
 * far bytes into a shared buffer and then hands that to dos_write.
 */
#include "testing/dos/dos.h"

#include "core/text.h"
#include "platform/bios/int21.h"

namespace {
using int21::open_function, int21::create_function, int21::close_function, int21::read_function,
    int21::write_function;

// DOS reports failure in the carry flag. A count above 32767 would turn negative here, and 65535
// would equal -1, so keep transfers below that.
int16_t result(const bios_registers& r) {
    return (r.flags & carry_flag) ? int16_t(-1) : int16_t(r.ax);
}

uint8_t chunk[2048];
} // namespace

// The old vector is stored before the new one is set, because the handler may run as soon as it is
// installed and needs `previous` to go on to.
void hook_vector(uint8_t vector, void (*handler)(), uint16_t (&previous)[2]) {
    bios_registers old =
        call_bios(dos_interrupt, {.ax = high_low(int21::get_vector_function, vector)});
    previous[0] = old.bx;
    previous[1] = old.es;
    call_bios(dos_interrupt, {.ax = high_low(int21::set_vector_function, vector),
                              .dx = uint16_t(uintptr_t(handler))});
}

void dos_print(const char* text) {
    dos_write(1, text, uint16_t(text_length(text)));
}

int16_t dos_open(const char* name) {
    return result(call_bios(dos_interrupt,
                            {.ax = high_low(open_function, 0), .dx = uint16_t(uintptr_t(name))}));
}

int16_t dos_create(const char* name) {
    // Zero in cx asks for a file without special attributes; DOS empties an existing file of that
    // name.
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

// Each byte gets its own segment and offset, so a copy may cross a 64 KB boundary: `at` 0x12345 is
// read at segment + 0x1234, offset 5.
void copy_from_far(void* to, uint16_t segment, uint32_t at, uint16_t count) {
    uint8_t* bytes = static_cast<uint8_t*>(to);
    for (uint16_t i = 0; i < count; ++i)
        bytes[i] = peek_far(segment, at + i);
}

void copy_to_far(uint16_t segment, uint32_t at, const void* from, uint16_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(from);
    for (uint16_t i = 0; i < count; ++i)
        poke_far(segment, at + i, bytes[i]);
}

bool dos_write_far(int16_t handle, uint16_t segment, uint32_t at, uint32_t bytes) {
    for (uint32_t done = 0; done < bytes;) {
        // Writes go out in pieces of at most 2048 bytes: 5000 become 2048, 2048 and 904.
        uint16_t n = uint16_t(bytes - done < sizeof(chunk) ? bytes - done : sizeof(chunk));
        copy_from_far(chunk, segment, at + done, n);
        // A short count fails just as -1 does; pieces already written stay in the file.
        if (dos_write(handle, chunk, n) != int16_t(n))
            return false;
        done += n;
    }
    return true;
}
