// A small reader of sixel images as the project writes them, for the tests that hold a
// picture sent to a terminal to what it shows.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct decoded_image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
};

// Reads a sixel image as sixel_of writes it: raster attributes, RGB colour registers in
// percent, runs, '$' and '-'. Pixels no band sets are 0xFFFFFFFF.
decoded_image read_sixel(const std::string& s);

// Whether two 0xRRGGBB colours are the same after a trip through sixel's colour registers, which
// give components in percent: each within 3 of the other.
bool same_color_through_sixel(uint32_t a, uint32_t b);
