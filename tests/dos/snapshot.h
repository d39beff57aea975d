// The snapshot file that FEED.COM writes when DOS is free, and DUMP.COM when it was not.
#pragma once

#include <stdint.h>

// Writes the snapshot that FEED.COM keeps at paragraph `segment` to its file (SNAP001.BIN
// for the first) and marks it written; false when it could not.
bool write_snapshot(uint16_t segment);
