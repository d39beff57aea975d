// A screen's text as the tests' failures show it: its mode, then each row numbered.
#pragma once

#include <functional>
#include <string>

// "mode 18", then " 1|" and the first row's text, and so on to `rows`; `row_text` gives each
// row's text (rows from 1).
std::string screen_dump(int mode, int rows, const std::function<std::string(int row)>& row_text);
