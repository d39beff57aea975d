// What the start mode's own setting up does not give back: the settings a user or another
// program made in the start mode (the VGA's DAC, palette and border registers, blinking or
// intense backgrounds, the text cursor's scan lines; the CGA's border colour and blinking), the
// screen's contents (platform/bios/start_screen.h), and a VESA start mode, which the menu's
// text mode stands in for until the end. Noted at start and given back on every way out, after
// the start mode is entered again.
#pragma once

// Called once, after detect_screen and before the screen changes.
void note_start_settings();
// Called on every way out, in the start mode again, with the cursor shown.
void give_back_start_settings();
