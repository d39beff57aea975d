// numwords in a Linux terminal: a VGA PC emulated under the program, shown in the terminal it
// was started from.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <exception>

#include "platform/terminal/front_end.h"
#include "shell/program.h"

int main() {
    color_depth depth = color_depth_of_environment(getenv("NO_COLOR"), getenv("COLORTERM"));
    // Without colours the program runs as on a PC that starts in black-and-white text.
    pc_machine pc(
        pc_config{adapter_vga, 256,
                  depth == color_depth::none ? video_mode_text_80_grey : video_mode_text_80});
    terminal_session session(isatty(0) != 0, isatty(1) != 0);
    terminal_front_end front_end(session, depth);
    pc.attach(&front_end);
    attach_pc(&pc);

    int status = 1;
    try {
        session.enter();
        status = numwords_main();
    } catch (const program_exit& exit) {
        status = exit.status;
    } catch (const std::exception& error) {
        session.leave();
        fprintf(stderr, "numwords: %s\n", error.what());
        status = 1;
    }
    session.leave();
    attach_pc(nullptr);
    const std::string& output = front_end.output();
    if (!output.empty()) {
        try {
            write_all(1, output.data(), output.size());
        } catch (const program_exit&) {
            status = 1;
        }
    }
    return status;
}
