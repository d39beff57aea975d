// The PCs a front end can start by name.
#include "platform/emulated/adapters.h"

// A fixed table pairs each name with a start configuration, and a linear search returns a pointer
// into it, valid for the whole run.
const named_pc named_pcs[7] = {
    {"vga", {adapter_vga, 256, 3}},       {"ega", {adapter_ega, 256, 3}},
    {"ega64", {adapter_ega, 64, 3}},      {"cga", {adapter_cga, 16, 3}},
    {"mcga", {adapter_mcga, 64, 3}},      {"hercules", {adapter_hercules, 64, 7}},
    {"mono", {adapter_monochrome, 4, 7}},
};

// The match is exact, so "VGA" finds nothing.
const named_pc* find_named_pc(std::string_view name) {
    for (const named_pc& pc : named_pcs)
        if (name == pc.name)
            return &pc;
    return nullptr;
}
