// What the BIOS backend's services share beyond their public names.
#pragma once

#include <stdint.h>

// Probes the display and notes the start mode; to be called before anything changes them.
void remember_start_mode();

// DOS's line input moved the cursor: the text position follows it.
void sync_text_position(int16_t row, int16_t column);
