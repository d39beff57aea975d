// Keyboard events of a web page as the PC's keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/emulated/pc.h"

// Modifier bits of a keyboard event, as the page passes them.
constexpr int dom_shift = 1;
constexpr int dom_ctrl = 2;
constexpr int dom_alt = 4;
constexpr int dom_meta = 8;

// The PC's key for a keydown event with KeyboardEvent `code` and `key` (UTF-8) and the
// modifiers held. False when the PC has no such key (a modifier alone, a dead key, a
// character code page 437 lacks), for Tab (which moves the focus on, so the keyboard is never
// trapped on the screen) and when the browser's own keys are held (Meta): the page leaves
// those events to the browser, as it does the browser's paste (Ctrl+V, Ctrl+Shift+V and
// Shift+Insert), whose text comes through pasted_keys.
bool pc_key_of_dom(std::string_view code, std::string_view key, int modifiers, pc_key& out);
// Pasted text as key text: its digits, and Enter ("\r") for each line break (CR, LF or CR
// LF); everything else is left out.
std::string pasted_keys(std::string_view text);
