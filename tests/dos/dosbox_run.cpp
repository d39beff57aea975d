// Runs NUMWORDS.COM and its helpers in DOSBox, headless, and reads back what they wrote.
#include "tests/dos/dosbox_run.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/keys/us_layout.h"
#include "tests/support/shell_command.h"

namespace {
const std::string numwords_com = NUMWORDS_COM_PATH;
const std::string helpers = DOS_HELPERS_PATH; // the folder of FEED.COM, DUMP.COM, START.COM

// A file that cannot be opened gives an empty string, so output a run never wrote reads as empty.
std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

void PrintTo(const machine& m, std::ostream* out) {
    *out << m.name;
}

// The last number is the highest colour index of the graphics mode: 15 of 16 colours, 3 in the
// CGA's 4-colour mode 4, 1 on the two-colour Hercules.
const machine vga_machine{"vgaonly", feed_machine_vga, 18, 3, 15};
const machine ega_machine{"ega", feed_machine_other, 16, 3, 15};
const machine cga_machine{"cga", feed_machine_other, 4, 3, 3};
const machine hercules_machine{"hercules", feed_machine_hercules, 8, 7, 1};
const machine svga_s3_machine{"svga_s3", feed_machine_vga, 18, 3, 15};
const machine tandy_machine{"tandy", feed_machine_other, 4, 3, 3};
const machine machines[4] = {vga_machine, ega_machine, cga_machine, hercules_machine};

bool draws_rom_font(const machine& m) {
    return std::string(m.name) == "cga" || std::string(m.name) == "hercules" ||
           std::string(m.name) == "tandy";
}

script& script::type(const std::string& text) {
    // The cast keeps characters from 0x80 up from turning negative where char is signed.
    for (char c : text)
        key(us_key(uint8_t(c)).word);
    return *this;
}

script& script::key(uint16_t word) {
    steps.push_back({word, 2});
    return *this;
}

script& script::press_ctrl_break() {
    steps.push_back({break_word, 2});
    return *this;
}

script& script::snapshot(uint16_t ticks) {
    steps.push_back({snapshot_word, ticks});
    return *this;
}

std::string dos_helper_path(const std::string& name) {
    return helpers + "/" + name;
}

// The host and the DOS programs meet only in files of a temporary folder: keys, batch file and
// configuration go in, DOSBox runs to its end, and the results are read back. What was not written
// leaves its default in dos_run.
dos_run run_in_dosbox(const machine& m, const script& keys, const dos_options& options) {
    char folder_template[] = "/tmp/numwords-dosbox-XXXXXX";
    // mkdtemp fills in the X's in place, so the template must be a writable array; the fresh name
    // keeps runs at the same time apart.
    std::string folder = mkdtemp(folder_template);
    auto path = [&](const char* name) { return folder + "/" + name; };
    std::string program = options.program.empty() ? numwords_com : options.program;
    // Any program is copied under the name NUMWORDS.COM, the one RUN.BAT starts.
    system(("cp " + shell_quoted(program) + " " + shell_quoted(folder + "/NUMWORDS.COM") +
            " && cp " + shell_quoted(helpers + "/FEED.COM") + " " +
            shell_quoted(helpers + "/DUMP.COM") + " " + shell_quoted(helpers + "/START.COM") + " " +
            shell_quoted(helpers + "/HOLD.COM") + " " + shell_quoted(folder))
               .c_str());
    {
        // The block closes the stream, so the file is complete before DOSBox starts; the blocks
        // below do the same.
        std::ofstream out(path("KEYS.BIN"), std::ios::binary);
        // Header and steps go out as raw memory, so their layout must be the one FEED.COM reads;
        // the 16-bit count allows 65535 steps.
        feed_header header{{'N', 'W', 'K', 'Y'}, uint16_t(keys.steps.size()), m.feed, 0};
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(keys.steps.data()),
                  std::streamsize(keys.steps.size() * sizeof(feed_step)));
    }
    {
        // DOSBox's shell has no %ERRORLEVEL%: the status is found with "if errorlevel" and
        // written once (a false "if ... echo X>F" would still empty F).
        std::ofstream out(path("RUN.BAT"), std::ios::binary);
        out << "@echo off\r\n";
        // START.COM comes first, so that the state noted next is the one it has set up.
        if (!options.start.empty())
            out << "START.COM " << options.start << "\r\n";
        if (options.note_start)
            out << "DUMP.COM START\r\n";
        out << "FEED.COM\r\n";
        if (!options.resident.empty())
            out << options.resident << "\r\n";
        // "if errorlevel N" holds for N and above, so the tests rise and the last match wins:
        // status 2 sets S to 1, then 2. From 4 up it is X. DUMP.COM runs after the echo, as its
        // own exit status would replace the program's.
        out << "NUMWORDS.COM" << (options.input ? " < LINES.TXT" : "")
            << " > OUTPUT.TXT\r\nset S=0\r\nif errorlevel 1 set S=1\r\n"
               "if errorlevel 2 set S=2\r\nif errorlevel 3 set S=3\r\nif errorlevel 4 set "
               "S=X\r\necho %S%>STATUS.TXT\r\n"
               "DUMP.COM\r\n";
    }
    // A null pointer means no redirection; an empty string still redirects, from an empty file.
    if (options.input) {
        std::ofstream out(path("LINES.TXT"), std::ios::binary);
        out << *options.input;
    }
    {
        // The screen cleared before the batch file, so that the text a run starts from is that
        // of every run (the folder mounted has another name each time).
        std::ofstream out(path("dosbox.conf"));
        // "call" brings control back from the batch file to "exit", which ends DOSBox.
        out << "[sdl]\nfullscreen=false\n[dosbox]\nmachine=" << m.name
            << "\nmemsize=16\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[speaker]\n"
               "pcspeaker=false\n[autoexec]\nmount c "
            << folder << "\nc:\ncls\ncall RUN.BAT\nexit\n";
    }
    // A DOSBox that hangs does not answer SIGTERM: timeout kills it in the end, late enough
    // for a long script on a loaded machine (DOSBox's clock slows with it).
    std::string command = "cd " + shell_quoted(folder) +
                          " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 240 "
                          "dosbox -conf dosbox.conf -exit > dosbox.log 2>&1";
    system(command.c_str());

    dos_run run;
    std::ifstream status(path("STATUS.TXT"));
    std::string word;
    // Without STATUS.TXT the status stays -1, the sign of a run that did not get that far; X
    // becomes 99.
    if (status >> word)
        run.status = word == "X" ? 99 : atoi(word.c_str());
    int number = 0;
    for (const feed_step& step : keys.steps)
        if (step.word == snapshot_word) {
            char name[32];
            // Snapshots count from 1 in script order, keys skipped: the first is SNAP001.BIN. The
            // remainder keeps the number to three digits.
            snprintf(name, sizeof(name), "SNAP%03d.BIN", ++number % 1000);
            run.screens.push_back(
                read_dos_screen(path(name), path("FONTS.BIN"), draws_rom_font(m)));
        }
    // back() needs a non-empty vector; a script without snapshots leaves the default screen.
    if (!run.screens.empty())
        run.screen = run.screens.back();
    std::string fonts = file_text(path("FONTS.BIN"));
    run.fonts.assign(fonts.begin(), fonts.end());
    auto read_state = [&](const char* name, machine_state& to) {
        std::string state = file_text(path(name));
        // Only a file of the exact size with the right magic is copied; otherwise the zeroed state
        // stays, its magic empty.
        if (state.size() == sizeof(machine_state) && state.compare(0, 4, "NWST") == 0)
            memcpy(&to, state.data(), sizeof(machine_state));
    };
    read_state("STATE.BIN", run.state);
    read_state("START.BIN", run.start);
    run.output = file_text(path("OUTPUT.TXT"));
    run.log = file_text(path("dosbox.log"));
    // The folder goes last, once all results are in memory.
    system(("rm -rf " + shell_quoted(folder)).c_str());
    return run;
}
