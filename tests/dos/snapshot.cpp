/*
 * Copies a snapshot from memory to a numbered file.
 */
#include "tests/dos/snapshot.h"

#include "testing/dos/dos.h"
#include "tests/dos/helpers.h"

bool write_snapshot(uint16_t segment) {
    snapshot_header header;
    copy_from_far(&header, segment, 0, sizeof(header));
    char name[] = "SNAP000.BIN";
    // Fills the digits from the right: 12 gives SNAP012.BIN.
    for (uint16_t n = header.number, digit = 6; digit >= 4; --digit, n /= 10)
        name[digit] = char('0' + n % 10);
    int16_t file = dos_create(name);
    if (file < 0)
        return false;
    bool written = dos_write_far(file, segment, 0, sizeof(header) + header.size);
    dos_close(file);
    // Only after a complete write, so a failed one is not marked as written.
    if (written)
        poke_far(segment, 0, 0);
    return written;
}
