// numshot: pictures of numwords's screens. Runs the program on the emulated PC with standard
// input's bytes as the keys (the bytes a terminal sends, so ESC [ B is Down and a line end is
// Enter) and writes DIR/001.png, 002.png, ... at every wait where the picture changed.
#include <errno.h>
#include <getopt.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "numwords/version.h"
#include "platform/emulated/adapters.h"
#include "platform/emulated/picture.h"
#include "platform/terminal/key_decoder.h"
#include "shell/program.h"
#include "tools/numshot/key_script.h"
#include "tools/numshot/png_file.h"

namespace {

constexpr int status_ok = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;
constexpr int largest_scale = 8;

constexpr char usage_text[] =
    "Usage: numshot [OPTION]... DIR\n"
    "Runs numwords on an emulated PC with the bytes of standard input as its keys, and writes\n"
    "a PNG picture of the screen to DIR/001.png, DIR/002.png, ... at every wait where the\n"
    "screen changed, printing each file's name.\n"
    "\n"
    "Keys are the bytes a terminal sends: a line end is Enter, ESC [ B is Down, and so on.\n"
    "Standard input must not be a terminal. What numwords itself writes to standard output\n"
    "goes to standard error.\n"
    "\n"
    "  --adapter=NAME    the PC's display adapter: vga (the default), ega, ega64 (an EGA\n"
    "                    with 64 KB), cga, mcga, hercules or mono\n"
    "  --start-mode=N    the video mode in force when numwords starts (3 or 7 by default)\n"
    "  --scale=N         each pixel N times as wide and high, 1 to 8 (default 1)\n"
    "  --help            display this help and exit\n"
    "  --version         output version information and exit\n"
    "\n"
    "Exit status: numwords's own (0 after Quit or the end of the keys, 1 on a PC without a\n"
    "graphics mode), 1 when a picture cannot be written, 2 for bad arguments.\n";

void say(const char* format, const char* a = "", const char* b = "") {
    fprintf(stderr, "numshot: ");
    fprintf(stderr, format, a, b);
    fputc('\n', stderr);
}

int usage_error() {
    fprintf(stderr, "Try 'numshot --help' for more information.\n");
    return status_usage;
}

// A whole number from `low` to `high`, or -1.
int whole_number(const char* text, int low, int high) {
    if (*text < '0' || *text > '9')
        return -1;
    char* end = nullptr;
    errno = 0;
    long value = strtol(text, &end, 10);
    if (errno != 0 || *end != 0 || value < low || value > high)
        return -1;
    return int(value);
}

// Reads all of standard input. Returns false on a read error.
bool read_input(std::string& bytes) {
    char chunk[65536];
    for (;;) {
        ssize_t n = read(STDIN_FILENO, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(chunk, size_t(n));
    }
}

// Writes a picture at every wait that shows something new.
class shot_front_end : public key_script {
public:
    shot_front_end(const std::vector<pc_key>& keys, std::string folder, int scale)
        : key_script(keys), folder_(std::move(folder)), scale_(scale) {}

    void write_output(const char* text, size_t length) override { fwrite(text, 1, length, stderr); }

    // What went wrong writing a picture, or empty.
    const std::string& failure() const { return failure_; }

private:
    void at_wait(const pc_machine&, bool changed, bool) override {
        if (!changed)
            return;
        char name[32];
        snprintf(name, sizeof(name), "/%03d.png", count_ + 1);
        std::string path = folder_ + name;
        std::string error = write_png(scale_picture(picture(), scale_), path);
        if (!error.empty()) {
            failure_ = "cannot write '" + path + "': " + error;
            stop();
            return;
        }
        ++count_;
        printf("%s\n", path.c_str());
        fflush(stdout);
    }

    std::string folder_;
    int scale_;
    int count_ = 0;
    std::string failure_;
};

} // namespace

int main(int argc, char** argv) {
    enum { option_adapter = 1, option_start_mode, option_scale, option_help, option_version };
    static const option options[] = {
        {"adapter", required_argument, nullptr, option_adapter},
        {"start-mode", required_argument, nullptr, option_start_mode},
        {"scale", required_argument, nullptr, option_scale},
        {"help", no_argument, nullptr, option_help},
        {"version", no_argument, nullptr, option_version},
        {nullptr, 0, nullptr, 0},
    };
    const named_pc* adapter = &named_pcs[0];
    int start_mode = -1;
    int scale = 1;
    const char* start_mode_text = nullptr;
    int c;
    while ((c = getopt_long(argc, argv, "", options, nullptr)) != -1) {
        switch (c) {
        case option_adapter:
            adapter = find_named_pc(optarg);
            if (adapter == nullptr) {
                say("invalid adapter '%s' (vga, ega, ega64, cga, mcga, hercules or mono)", optarg);
                return usage_error();
            }
            break;
        case option_start_mode:
            start_mode_text = optarg;
            start_mode = whole_number(optarg, 0, 255);
            if (start_mode < 0) {
                say("invalid start mode '%s'", optarg);
                return usage_error();
            }
            break;
        case option_scale:
            scale = whole_number(optarg, 1, largest_scale);
            if (scale < 0) {
                say("invalid scale '%s' (1 to 8)", optarg);
                return usage_error();
            }
            break;
        case option_help:
            fputs(usage_text, stdout);
            return status_ok;
        case option_version:
            printf("numshot (numwords) %s\n%s\n", numwords_version, numwords_license_line);
            return status_ok;
        default: // getopt_long has said what is wrong
            return usage_error();
        }
    }
    if (optind >= argc) {
        say("missing directory operand");
        return usage_error();
    }
    if (optind + 1 < argc) {
        say("extra operand '%s'", argv[optind + 1]);
        return usage_error();
    }
    std::string folder = argv[optind];

    pc_config config = adapter->config;
    if (start_mode_text != nullptr) {
        if (find_pc_mode(int16_t(start_mode)) == nullptr ||
            !adapter_shows_mode(config.adapter, config.memory_kb, int16_t(start_mode))) {
            say("the %s adapter has no video mode %s", adapter->name, start_mode_text);
            return usage_error();
        }
        config.start_mode = int16_t(start_mode);
    }
    if (isatty(STDIN_FILENO)) {
        say("standard input is a terminal: give the keys through a pipe or a file");
        return usage_error();
    }

    std::string bytes;
    if (!read_input(bytes)) {
        say("cannot read standard input: %s", strerror(errno));
        return status_failed;
    }
    key_decoder decoder;
    std::vector<pc_key> decoded;
    for (char byte : bytes)
        decoder.feed(uint8_t(byte), 0, decoded);
    decoder.finish(decoded);

    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        say("cannot create directory '%s': %s", folder.c_str(), strerror(errno));
        return status_failed;
    }
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        say("'%s' is not a directory", folder.c_str());
        return status_failed;
    }

    pc_machine pc(config);
    shot_front_end front_end(decoded, folder, scale);
    pc.attach(&front_end);
    attach_pc(&pc);
    int status = numwords_main();
    attach_pc(nullptr);
    if (!front_end.failure().empty()) {
        say("%s", front_end.failure().c_str());
        return status_failed;
    }
    if (fflush(stdout) != 0 || ferror(stdout)) {
        say("cannot write standard output: %s", strerror(errno));
        return status_failed;
    }
    return status;
}
