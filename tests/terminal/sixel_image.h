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
