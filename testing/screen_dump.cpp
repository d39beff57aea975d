/*
 * Builds the dump as one string, calling `row_text` once per row in ascending order; zero rows
 * leave just the mode line.
 */
#include "testing/screen_dump.h"

#include <stdio.h>

std::string screen_dump(int mode, int rows, const std::function<std::string(int row)>& row_text) {
    std::string out = "mode " + std::to_string(mode) + "\n";
    for (int r = 1; r <= rows; ++r) {
        char number[16];
        snprintf(number, sizeof(number), "%2d|", r);
        out += number;
        out += row_text(r);
        out.push_back('\n');
    }
    return out;
}
