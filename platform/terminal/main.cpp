// numwords in a Linux terminal: a VGA PC emulated under the program, shown in the terminal it
// was started from.
#include <stdlib.h>
#include <unistd.h>

#include "platform/terminal/front_end.h"
#include "shell/program.h"

namespace {

int run_numwords() {
    return numwords_main();
}

} // namespace

int main() {
    // Before anything opens a descriptor of its own (the signal pipe) in their place.
    hold_standard_descriptors();
    color_depth depth = color_depth_of_environment(getenv("NO_COLOR"), getenv("COLORTERM"));
    // Without colours the program runs as on a PC that starts in black-and-white text.
    pc_machine pc(
        pc_config{adapter_vga, 256,
                  depth == color_depth::none ? video_mode_text_80_grey : video_mode_text_80});
    // A terminal without cursor addressing gets the plain text screens of a pipe.
    bool draws = isatty(1) != 0 && term_can_draw(getenv("TERM"));
    terminal_session session(isatty(0) != 0, draws);
    terminal_front_end front_end(session, depth);
    pc.attach(&front_end);
    attach_pc(&pc);
    int status = front_end.run(run_numwords);
    attach_pc(nullptr);
    return status;
}
