// numshot: pictures of numwords's screens. Runs the program on the emulated PC with standard
// input's bytes as the keys (the bytes a terminal sends, so ESC [ B is Down and a line end is
// Enter) and writes DIR/001.png, 002.png, ... at every wait where the picture changed.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/emulated/adapters.h"
#include "platform/front_ends/numshot/shot_front_end.h"
#include "shell/program.h"
#include "tools/common/command_line.h"

namespace {

constexpr char program[] = "numshot";
constexpr int status_ok = 0;
constexpr int status_failed = 1;
constexpr int largest_scale = 8;

constexpr char usage_text[] =
    "Usage: numshot [OPTION]... DIR\n"
    "Runs numwords on an emulated PC with the bytes of standard input as its keys,\n"
    "and writes a PNG picture of the screen to DIR/001.png, DIR/002.png, ... at\n"
    "every wait where the screen changed, printing each file's name.\n"
    "\n"
    "Keys are the bytes a terminal sends: a line end is Enter, ESC [ B is Down, and\n"
    "so on; ESC and a byte is Alt with that key, and ESC [ 2 7 u is the Escape key\n"
    "itself. Standard input must not be a terminal. What numwords itself writes to\n"
    "standard output goes to standard error.\n"
    "\n"
    "  --adapter=NAME    the PC's display adapter: vga (the default), ega, ega64\n"
    "                    (an EGA with 64 KB), cga, mcga, hercules or mono\n"
    "  --start-mode=N    the video mode in force when numwords starts (3 or 7 by\n"
    "                    default)\n"
    "  --scale=N         each pixel N times as wide and high, 1 to 8 (default 1)\n"
    "  --help            display this help and exit\n"
    "  --version         output version information and exit\n"
    "\n"
    "Exit status: numwords's own (0 after Quit or the end of the keys, 1 on a PC\n"
    "without a graphics mode), 1 when a picture cannot be written, 2 for bad\n"
    "arguments.\n";

// "numshot: PROBLEM" on standard error.
void say(const std::string& problem) {
    // `problem` goes to the terminal as it stands, so callers pass outside text such as a folder
    // name through quoted() first.
    std::string line = std::string(program) + ": " + problem + "\n";
    fputs(line.c_str(), stderr);
}

// Gives back status_usage even when the message can't be written, since finish_with() keeps the
// status for standard error; main() can therefore return the result directly.
int usage_error(const std::string& problem) {
    return finish_with(program, STDERR_FILENO, usage_error_text(program, problem), status_usage);
}

// A whole number from `low` to `high`, or -1.
int whole_number(const char* text, int low, int high) {
    // strtol would skip leading spaces and take a sign, so the first character must be a digit:
    // "", " 5", "+5" and "-5" all give -1. That result is unambiguous only while `low` is not
    // negative.
    if (*text < '0' || *text > '9')
        return -1;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // look bad.
    errno = 0;
    long value = strtol(text, &end, 10);
    // "12x" stops at the x and is refused. The range is compared while the value is still a long,
    // so the cast to int can't cut it.
    if (errno != 0 || *end != 0 || value < low || value > high)
        return -1;
    return int(value);
}

} // namespace

// Everything that can be refused as a usage error is checked before the directory is made, so a
// bad command line leaves nothing on disk. Only then is the PC built, numwords run to its end, and
// the outcome turned into an exit status.
int main(int argc, char** argv) {
    // Starting at 256 keeps these values apart from any character, so the '?' of next_option()
    // reaches the default case.
    enum : int {
        option_adapter = 256,
        option_start_mode,
        option_scale,
        option_help,
        option_version
    };
    static const struct option options[] = {
        {"adapter", required_argument, nullptr, option_adapter},
        {"start-mode", required_argument, nullptr, option_start_mode},
        {"scale", required_argument, nullptr, option_scale},
        {"help", no_argument, nullptr, option_help},
        {"version", no_argument, nullptr, option_version},
        {nullptr, 0, nullptr, 0},
    };
    const named_pc* adapter = &named_pcs[0];
    // -1 means the option was not given; 0 is a mode number the user may ask for.
    int start_mode = -1;
    int scale = 1;
    std::string problem;
    for (int o; (o = next_option(argc, argv, options, problem)) != -1;) {
        switch (o) {
        case option_adapter:
            adapter = find_named_pc(optarg);
            if (adapter == nullptr)
                return usage_error("invalid adapter " + quoted_rejected(optarg) +
                                   " (vga, ega, ega64, cga, mcga, hercules or mono)");
            break;
        case option_start_mode:
            start_mode = whole_number(optarg, 0, 255);
            if (start_mode < 0)
                return usage_error("invalid start mode " + quoted_rejected(optarg));
            break;
        case option_scale:
            scale = whole_number(optarg, 1, largest_scale);
            if (scale < 0)
                return usage_error("invalid scale " + quoted_rejected(optarg) + " (1 to 8)");
            break;
        // Acts as soon as it is read: "--help --scale=9" prints the help, while "--scale=9 --help"
        // reports the scale.
        case option_help:
            return finish_with(program, STDOUT_FILENO, usage_text, status_ok);
        case option_version:
            return finish_with(program, STDOUT_FILENO, version_text(program), status_ok);
        default:
            return usage_error(problem);
        }
    }
    if (optind >= argc)
        return usage_error("missing directory operand");
    if (optind + 1 < argc)
        return usage_error("extra operand " + quoted_rejected(argv[optind + 1]));
    std::string folder = argv[optind];

    // A copy, so that the start mode set below doesn't alter the named_pcs entry.
    pc_config config = adapter->config;
    if (start_mode >= 0) {
        // Checked after the loop because --adapter may follow --start-mode, and the pair has to be
        // judged together.
        if (find_pc_mode(int16_t(start_mode)) == nullptr ||
            !adapter_shows_mode(config.adapter, config.memory_kb, int16_t(start_mode)))
            return usage_error(std::string("the ") + adapter->name + " adapter has no video mode " +
                               std::to_string(start_mode));
        config.start_mode = int16_t(start_mode);
    }
    if (isatty(STDIN_FILENO))
        return usage_error("standard input is a terminal: give the keys through a pipe or a file");

    // An existing directory is reused. Only the last part of the path is created, so a missing
    // parent is an error here.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        say("cannot create directory " + quoted(folder) + ": " + strerror(errno));
        return status_failed;
    }
    struct stat info;
    // EEXIST is also what mkdir gives for a plain file of that name; stat tells the two apart and
    // follows a symbolic link to a directory.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        say(quoted(folder) + " is not a directory");
        return status_failed;
    }

    pc_machine pc(config);
    shot_front_end front_end(folder, scale);
    pc.attach(&front_end);
    // The machine must be attached before numwords_main() runs, and is detached below while `pc`
    // and `front_end` still exist, so no pointer to a dead local stays behind.
    attach_pc(&pc);
    int status = numwords_main();
    front_end.finish();
    attach_pc(nullptr);
    // Read after finish(), so a failure recorded there counts too. It takes precedence over
    // numwords's own status; an empty path means the reason is a message by itself.
    if (const shot_front_end::failure& f = front_end.failed(); f.happened()) {
        say(f.path.empty() ? f.reason : "cannot write " + quoted(f.path) + ": " + f.reason);
        return status_failed;
    }
    // Buffered output may fail only when flushed, and ferror() remembers an earlier failed write
    // that a later successful flush would hide.
    if (fflush(stdout) != 0 || ferror(stdout)) {
        say(std::string("cannot write standard output: ") + strerror(errno));
        return status_failed;
    }
    return status;
}
