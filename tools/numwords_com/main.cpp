// NUMWORDS.COM: the BIOS backend joined to the shell. The start-up code (platform/bios/start.S)
// calls the entry routine; its result is the exit status.
#include "platform/bios/breaks.h"
#include "platform/bios/screen.h"
#include "platform/bios/start_settings.h"
#include "platform/video.h"
#include "shell/program.h"

extern "C" {

// Called by the start-up code; the exit status goes back to DOS, with the text cursor that
// the program hid shown again for the prompt, the start mode's settings and the break
// handlers given back.
int com_main() {
    detect_screen();
    note_start_settings();
    find_standard_input();
    install_break_handlers();
    int status = numwords_main();
    display_cursor(1);
    give_back_start_settings();
    restore_break_handlers();
    return status;
}
}
