// Puts the backdrop's run-long state back to how a run starts, for tests that share a process.
#pragma once

#include "backdrop/drawing_state.h"

inline void start_drawing_state_afresh() {
    drawing_state = {1.39, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 1, 1};
    for (int32_t& value : color_table)
        value = 0;
}
