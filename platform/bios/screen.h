// What the BIOS backend's services share beyond their public names.
#pragma once

#include <stdint.h>

// Probes the display and notes the start mode; to be called before anything changes them.
void remember_start_mode();
