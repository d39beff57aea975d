#include "tests/dos/dosbox_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/emulated/keys.h"
#include "tests/support/shell_command.h"

namespace {
const std::string numwords_com = NUMWORDS_COM_PATH;
const std::string helpers = DOS_HELPERS_PATH; // the folder of FEED.COM and DUMP.COM
} // namespace

const machine machines[4] = {
    {"vgaonly", feed_machine_vga, 18, 3, 15},
    {"ega", feed_machine_other, 16, 3, 15},
    {"cga", feed_machine_other, 4, 3, 3},
    {"hercules", feed_machine_hercules, 8, 7, 1},
};

script& script::type(const std::string& text) {
    for (char c : text)
        key(us_key(uint8_t(c)).word);
    return *this;
}

script& script::key(uint16_t word) {
    steps.push_back({word, 2});
    return *this;
}

script& script::snapshot() {
    steps.push_back({snapshot_word, 12});
    return *this;
}

bool draws_rom_font(const machine& m) {
    return std::string(m.name) == "cga" || std::string(m.name) == "hercules";
}

dos_run run_in_dosbox(const machine& m, const script& keys, const std::string* input) {
    char folder_template[] = "/tmp/numwords-dosbox-XXXXXX";
    std::string folder = mkdtemp(folder_template);
    auto path = [&](const char* name) { return folder + "/" + name; };
    system(("cp " + shell_quoted(numwords_com) + " " + shell_quoted(helpers + "/FEED.COM") + " " +
            shell_quoted(helpers + "/DUMP.COM") + " " + shell_quoted(folder))
               .c_str());
    {
        std::ofstream out(path("KEYS.BIN"), std::ios::binary);
        feed_header header{{'N', 'W', 'K', 'Y'}, uint16_t(keys.steps.size()), m.feed, 0};
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(keys.steps.data()),
                  std::streamsize(keys.steps.size() * sizeof(feed_step)));
    }
    {
        // DOSBox's shell has no %ERRORLEVEL%: the status is found with "if errorlevel" and
        // written once (a false "if ... echo X>F" would still empty F).
        std::ofstream out(path("RUN.BAT"), std::ios::binary);
        out << "@echo off\r\nFEED.COM\r\nNUMWORDS.COM" << (input ? " < LINES.TXT" : "")
            << "\r\nset S=0\r\nif errorlevel 1 set S=1\r\n"
               "if errorlevel 2 set S=2\r\nif errorlevel 3 set S=X\r\necho %S%>STATUS.TXT\r\n"
               "DUMP.COM\r\n";
    }
    if (input) {
        std::ofstream out(path("LINES.TXT"), std::ios::binary);
        out << *input;
    }
    {
        std::ofstream out(path("dosbox.conf"));
        out << "[sdl]\nfullscreen=false\n[dosbox]\nmachine=" << m.name
            << "\nmemsize=16\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[speaker]\n"
               "pcspeaker=false\n[autoexec]\nmount c "
            << folder << "\nc:\ncall RUN.BAT\nexit\n";
    }
    // A DOSBox that hangs does not answer SIGTERM: timeout kills it in the end.
    std::string command = "cd " + shell_quoted(folder) +
                          " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 60 "
                          "dosbox -conf dosbox.conf -exit > dosbox.log 2>&1";
    system(command.c_str());

    dos_run run;
    std::ifstream status(path("STATUS.TXT"));
    std::string word;
    if (status >> word)
        run.status = word == "X" ? 99 : atoi(word.c_str());
    run.screen = read_dos_screen(path("SCREEN.BIN"), path("FONTS.BIN"), draws_rom_font(m));
    std::ifstream fonts(path("FONTS.BIN"), std::ios::binary);
    run.fonts.assign(std::istreambuf_iterator<char>(fonts), {});
    std::ifstream log(path("dosbox.log"));
    run.log.assign(std::istreambuf_iterator<char>(log), {});
    system(("rm -rf " + shell_quoted(folder)).c_str());
    return run;
}
