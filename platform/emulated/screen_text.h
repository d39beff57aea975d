// The text cells of the virtual PC's screen as Unicode text, for readers that want the words.
#pragma once

#include <string>

#include "platform/emulated/pc.h"

// The screen as plain UTF-8 text: one line per row, each ending in '\n', trailing blanks cut.
std::string screen_text(const pc_machine& pc);
