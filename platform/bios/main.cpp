// The .COM's entry routine, called by the start-up code; its result is the exit status.
#include "platform/bios/screen.h"
#include "shell/program.h"

extern "C" {

// Called by the start-up code; the exit status goes back to DOS.
int com_main() {
    remember_start_mode();
    return numwords_main();
}
}
