// The PCs a front end can start by name: each adapter with its usual memory and start mode.
#pragma once

#include <string_view>

#include "platform/emulated/pc.h"

struct named_pc {
    const char* name;
    pc_config config;
};

// vga, ega, ega64 (an EGA with 64 KB), cga, mcga, hercules, mono: lower case, as users type
// them.
extern const named_pc named_pcs[7];

// The PC called `name`, or nullptr when there is none of that name.
const named_pc* find_named_pc(std::string_view name);
