// The screen's text as the program's lines, for the page's readers and its Copy control.
#pragma once

#include <string>

#include "platform/emulated/pc.h"

// The screen's text rows (UTF-8, each ending in '\n', trailing blanks cut), where a line that
// ran past the last column and went on at the start of the next row is one line again: its
// rest is taken from that row (which keeps whatever else it holds) and the row's place left
// blank. A run of text goes on when it fills the row's last cell and the next row's first
// cell holds text too; in graphics modes a written blank is text, a cell never written is not.
std::string screen_lines(const pc_machine& pc);

// What a text-mode screen shows selected by its colours alone (the menu's chosen item): the
// run of cells, trimmed, whose letters and digits stand on another background than most of
// the screen's letters and digits do. Empty in a graphics mode, and where no row, or more
// than one, has such a run.
std::string selected_text(const pc_machine& pc);
