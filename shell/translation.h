// The translation screen: numbers typed as lines, shown with their words on rows 8 and 9.
#pragma once

#include <stdint.h>

constexpr int16_t language_albanian = 1;
constexpr int16_t language_english = 2;
constexpr int16_t language_french = 3;
constexpr int16_t language_italian = 4;

// Reads numbers for `language` (1 to 4, as the main menu numbers them) and shows each with its
// words, until an empty line (or the end of the input), whose result is shown too. Expects the
// graphics mode in force, framed, with the cursor hidden. Another language does nothing.
void run_translation_screen(int16_t language);

// Writes a result line centred on row 8, or its first 77 characters on row 8 and the rest on
// row 9.
void show_result_line(const char* line);
