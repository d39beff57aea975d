// numwords in a Linux terminal: a VGA PC emulated under the program, shown in the terminal it
// was started from.
#include <stdlib.h>
#include <unistd.h>

#include "core/text.h"
#include "platform/front_ends/terminal/front_end.h"
#include "shell/program.h"
#include "tools/common/command_line.h"
#include "words/ranges.h"

namespace {

constexpr char program[] = "numwords";

// The largest number filled in from words/ranges.h.
constexpr fixed_text<1024> help_text = joined_text<1024>(
    "Usage: numwords [OPTION]\n"
    "Write whole numbers from 0 to ",
    decimal_of(program_largest),
    " out in words, in Albanian, English,\n"
    "French and Italian, on a PC screen emulated in this terminal.\n"
    "\n"
    "  --help             display this help and exit\n"
    "  --version          output version information and exit\n"
    "\n"
    "With standard input not a terminal, its bytes are keys and a line end is Enter.\n"
    "With standard output not a terminal, each changed screen goes out as plain text\n"
    "followed by a line holding a form feed.\n"
    "\n"
    "Environment:\n"
    "  COLORTERM          truecolor or 24bit for 24-bit colour\n"
    "  NO_COLOR           when not empty, no colours\n"
    "  NUMWORDS_GRAPHICS  off: graphics screens as characters even where the\n"
    "                     terminal shows images (kitty graphics or sixel)\n"
    "  TERM               dumb, empty or unset: plain text screens, as for a pipe\n");
static_assert(help_text.length < help_text.capacity, "the help is cut");

// Reads the command line, which holds no more than --help or --version. Returns the status to
// end with, or -1 to start the program.
int read_arguments(int argc, char** argv) {
    enum : int { option_help = 256, option_version };
    static const struct option options[] = {{"help", no_argument, nullptr, option_help},
                                            {"version", no_argument, nullptr, option_version},
                                            {nullptr, 0, nullptr, 0}};
    std::string problem;
    int o = next_option(argc, argv, options, problem);
    if (o == option_help)
        return finish_with(program, STDOUT_FILENO, help_text.chars, 0);
    if (o == option_version)
        return finish_with(program, STDOUT_FILENO, version_text(program), 0);
    if (o == -1 && optind < argc)
        problem = "unexpected argument " + quoted_rejected(argv[optind]);
    else if (o == -1)
        return -1;
    return finish_with(program, STDERR_FILENO, usage_error_text(program, problem), status_usage);
}

int run_numwords() {
    return numwords_main();
}

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a descriptor of its own (the signal pipe) in their place.
    hold_standard_descriptors();
    if (int status = read_arguments(argc, argv); status != -1)
        return status;
    color_depth depth = color_depth_of_environment(getenv("NO_COLOR"), getenv("COLORTERM"));
    // Without colours the program runs as on a PC that starts in black-and-white text.
    pc_machine pc(
        pc_config{adapter_vga, 256,
                  depth == color_depth::none ? video_mode_text_80_grey : video_mode_text_80});
    // A terminal without cursor addressing gets the plain text screens of a pipe.
    bool draws = isatty(1) != 0 && term_can_draw(getenv("TERM"));
    terminal_session session(isatty(0) != 0, draws);
    terminal_front_end front_end(session, depth);
    if (graphics_wanted(getenv("NUMWORDS_GRAPHICS")))
        front_end.ask_for_graphics();
    pc.attach(&front_end);
    attach_pc(&pc);
    int status = front_end.run(run_numwords);
    attach_pc(nullptr);
    return status;
}
