// What the BIOS backend's services share beyond their public names.
#pragma once

#include <stdint.h>

// Probes the display and notes the start mode: called once, first of all, before any of the
// services.
void remember_start_mode();
