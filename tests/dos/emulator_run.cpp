// Runs NUMWORDS.COM under the tests' DOS stand-in on QEMU and on Bochs, typing the keys at each
// wait and copying back the screens and the machine states the stand-in records.
#include "tests/dos/emulator_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"

namespace {

const std::string stand_in_path = STAND_IN_PATH;
const std::string numwords_com = NUMWORDS_COM_PATH;

// Where the stand-in keeps what it records (tests/dos/stand_in.asm).
constexpr uint32_t snapshot_address = 0x30000, snapshot_bytes = 804 + 4 * 38400;
// Fonts take 11776 bytes (0x2E00), so they end at 0x62E00, below the first state record at
// 0x64000.
constexpr uint32_t fonts_address = 0x60000, fonts_bytes = 4096 + 3584 + 4096;
// The two state records lie 0x400 (1024) bytes apart, which leaves room for the 864 bytes of each.
constexpr uint32_t before_address = 0x64000, after_address = 0x64400, state_bytes = 864;
constexpr size_t block_offset = 0x1BE, start_calls_offset = 0x1C0, start_calls_room = 7;
// 2880 sectors of 512 bytes, the size of a 1.44 MB floppy.
constexpr size_t floppy_bytes = 1474560;
// The keyboard BIOS's ring of key words, as offsets from 0040:0000.
constexpr uint16_t ring_start = 0x1E, ring_end = 0x3E, ring_tail = 0x41C;

// A record of the stand-in's log: \x01 KIND NUMBER VALUE \n.
struct record {
    // The word after the \x01, up to the first space, or the whole line when it has no space.
    std::string kind;
    // Both stay 0 when the line does not carry them.
    unsigned number = 0, value = 0;
};

// Takes the records out of `text` (from `from` on), the rest of it going to `output`.
void take_records(const std::string& text, size_t& from, std::vector<record>& records,
                  std::string& output) {
    // `from` lives on between calls, so the caller passes the same text grown longer and only the
    // new part is parsed.
    while (from < text.size()) {
        if (text[from] != '\x01') {
            output += text[from++];
            continue;
        }
        // A record whose newline has not arrived leaves `from` on its \x01, and the next call
        // parses it again from the start.
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            return; // not whole yet
        record r;
        std::string line = text.substr(from + 1, end - from - 1);
        size_t space = line.find(' ');
        r.kind = line.substr(0, space);
        if (space != std::string::npos) {
            char* rest = nullptr;
            std::string numbers = line.substr(space + 1);
            // WAIT counts in decimal and the other kinds in hexadecimal: "WAIT 12 1E" gives number
            // 12 and value 30, while "EXIT 10" gives number 16.
            r.number = unsigned(strtoul(numbers.c_str(), &rest, r.kind == "WAIT" ? 10 : 16));
            if (rest && *rest == ' ')
                r.value = unsigned(strtoul(rest + 1, nullptr, 16));
        }
        records.push_back(r);
        // Skips the newline too, so that it does not end up in the program's output.
        from = end + 1;
    }
}

// Starts `path` with `args`, its standard streams on `in` and `out` (both output streams), and
// `keep` left open as it is.
pid_t spawn(const std::string& path, const std::vector<std::string>& args, int in, int out,
            int keep = -1, const std::string& display = "") {
    return start_program(path, args, in, out, out, false, keep, display);
}

// Kills and reaps the process, then sets `pid` to -1 so that a second call does nothing. The check
// for 0 and below matters: kill() takes such values as process groups or as every process it may
// signal.
void stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads from `fd` into `text` until `done` says so or the deadline passes.
template <typename Done>
bool read_until(int fd, std::string& text, int64_t deadline, Done done) {
    // `done` looks at `text` before the first read, so text that already satisfies it returns true
    // without waiting. An end of file or a read error returns false with whatever was read left in
    // `text`.
    while (!done()) {
        int64_t left = deadline - now_ms();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        // A timeout and an interrupted poll both go back to the top, where the deadline is checked
        // again.
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        text.append(buffer, size_t(n));
    }
    return true;
}

bool send_text(int fd, const std::string& text) {
    // A partial write counts as a failure. A reader that has gone gives an error here, not a
    // signal, because run_on_emulator ignores SIGPIPE.
    return write(fd, text.data(), text.size()) == ssize_t(text.size());
}

std::string hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof(text), "0x%x", value);
    return text;
}

// One emulator, driven at the stand-in's stops.
class session {
public:
    // The log is the caller's string, kept by reference. Constructors report a failed start by
    // writing to it, and destructors append the emulator's messages, so it must outlive the
    // session.
    explicit session(std::string& log) : log(log) {}
    virtual ~session() = default;
    // The next record, once the program has stopped there; false on a timeout or an end.
    virtual bool next(record& r) = 0;
    // Guest memory from `address` to the file `path`.
    virtual bool save(uint32_t address, uint32_t bytes, const std::string& path) = 0;
    // Types a key word (or emulator_break_word) and lets the program go on.
    virtual bool type(uint16_t word, const record& wait) = 0;
    virtual std::string output() const { return ""; }
    std::string& log; // what went wrong, then the emulator's own log
};

// QEMU's monitor names of the keys of the scripts, by scan code.
std::string qemu_key(uint16_t word) {
    // Indexed by scan code 0 to 0x53; nullptr marks codes that have no key to send, such as the
    // modifiers.
    static const char* const names[0x54] = {nullptr,
                                            "esc",
                                            "1",
                                            "2",
                                            "3",
                                            "4",
                                            "5",
                                            "6",
                                            "7",
                                            "8",
                                            "9",
                                            "0",
                                            "minus",
                                            "equal",
                                            "backspace",
                                            "tab",
                                            "q",
                                            "w",
                                            "e",
                                            "r",
                                            "t",
                                            "y",
                                            "u",
                                            "i",
                                            "o",
                                            "p",
                                            "bracket_left",
                                            "bracket_right",
                                            "ret",
                                            nullptr,
                                            "a",
                                            "s",
                                            "d",
                                            "f",
                                            "g",
                                            "h",
                                            "j",
                                            "k",
                                            "l",
                                            "semicolon",
                                            "apostrophe",
                                            "grave_accent",
                                            nullptr,
                                            "backslash",
                                            "z",
                                            "x",
                                            "c",
                                            "v",
                                            "b",
                                            "n",
                                            "m",
                                            "comma",
                                            "dot",
                                            "slash",
                                            nullptr,
                                            "kp_multiply",
                                            nullptr,
                                            "spc",
                                            nullptr,
                                            "f1",
                                            "f2",
                                            "f3",
                                            "f4",
                                            "f5",
                                            "f6",
                                            "f7",
                                            "f8",
                                            "f9",
                                            "f10",
                                            nullptr,
                                            nullptr,
                                            "home",
                                            "up",
                                            "pgup",
                                            "kp_subtract",
                                            "left",
                                            nullptr,
                                            "right",
                                            "kp_add",
                                            "end",
                                            "down",
                                            "pgdn",
                                            "insert",
                                            "delete"};
    if (word == emulator_break_word)
        return "ctrl-pause";
    // The high byte is the scan code and the low byte the character: 0x1E41 is scan 0x1E ("a")
    // with 'A', so it becomes "shift-a".
    uint8_t scan = uint8_t(word >> 8), character = uint8_t(word);
    if (scan >= 0x54 || names[scan] == nullptr)
        return "";
    // The control test below compares the letter with the character: 0x2E03 is "c" with 3, and 'a'
    // + 2 is 'c', hence "ctrl-c". Backspace (0x0E08) also has a character below 27, but its name
    // is longer than one letter, so it stays as it is.
    std::string name = names[scan];
    if (character >= 'A' && character <= 'Z')
        name = "shift-" + name;
    else if (name.size() == 1 && character >= 1 && character <= 26 &&
             name[0] == 'a' + character - 1)
        name = "ctrl-" + name; // Ctrl+C and the other control characters of the letters
    return name;
}

class qemu_session : public session {
public:
    qemu_session(std::string& log, const std::string& folder, const std::string& vga,
                 int64_t deadline)
        : session(log), folder_(folder), deadline_(deadline) {
        int in = open("/dev/null", O_RDONLY);
        // Takes QEMU's standard output and error; the destructor copies it to the log.
        int out = open((folder + "/qemu.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_ = spawn(QEMU_PATH,
                     {"-display", "none", "-vga", vga, "-m", "16", "-nic", "none", "-no-reboot",
                      "-drive", "file=" + folder + "/fd.img,if=floppy,format=raw", "-boot", "a",
                      "-monitor", "unix:" + folder + "/monitor,server,nowait", "-chardev",
                      "file,id=log,path=" + folder + "/e9.log", "-device",
                      "isa-debugcon,iobase=0xe9,chardev=log"},
                     in, out);
        // The child has its own copies of both descriptors, so the parent's can go.
        close(in);
        close(out);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string socket_path = folder + "/monitor";
        // The address was zeroed and the copy stops one byte short, so the path stays terminated.
        strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
        // QEMU creates the socket some time after it starts, and connecting fails until then. Each
        // try uses a fresh socket, 5 ms apart, up to the deadline.
        while (now_ms() < deadline_) {
            monitor_ = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(monitor_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                break;
            close(monitor_);
            monitor_ = -1;
            usleep(5000);
        }
        // Reading the greeting first keeps commands and answers in step: otherwise the first
        // command would take the greeting's prompt for its own.
        if (monitor_ < 0 || !command("")) // its greeting, up to the first prompt
            log += "no monitor\n";
    }
    // QEMU is asked to quit and then killed in any case, and its log is read only once the process
    // has been reaped.
    ~qemu_session() override {
        if (monitor_ >= 0) {
            send_text(monitor_, "quit\n");
            close(monitor_);
        }
        stop(pid_);
        log += read_file(folder_ + "/qemu.log");
    }

    bool next(record& r) override {
        // One read can bring several records, so they queue up here and the file is read again
        // only when the queue is empty.
        while (records_.empty()) {
            if (now_ms() > deadline_) {
                log += "timed out waiting for the program\n";
                return false;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // The process is already reaped, and its number could be given to another one; -1
                // keeps the destructor from killing that.
                pid_ = -1;
                log += "QEMU ended\n";
                return false;
            }
            usleep(2000);
            // The whole file is read each time, but `read_` remembers where parsing stopped, so no
            // record is taken twice.
            text_ = read_file(folder_ + "/e9.log");
            take_records(text_, read_, records_, output_);
        }
        r = records_.front();
        records_.erase(records_.begin());
        return true;
    }
    bool save(uint32_t address, uint32_t bytes, const std::string& path) override {
        // The prompt that command() waits for comes after the dump is done, so the caller can read
        // the file at once.
        return command("pmemsave " + hex(address) + " " + std::to_string(bytes) + " \"" + path +
                       "\"");
    }
    // The record is not needed here: QEMU presses a real key on its emulated keyboard, and the
    // BIOS finds the place in the ring itself.
    bool type(uint16_t word, const record&) override {
        std::string key = qemu_key(word);
        if (key.empty()) {
            log += "no QEMU name for key " + hex(word) + "\n";
            return false;
        }
        // The 30 is how long the key is held, in milliseconds.
        return command("sendkey " + key + " 30");
    }
    std::string output() const override { return output_; }

private:
    // Sends a monitor command and reads its answer, up to the next prompt.
    bool command(const std::string& line) {
        // An empty line sends nothing and only waits for a prompt, as the constructor does for the
        // greeting.
        if (!line.empty() && !send_text(monitor_, line + "\n"))
            return false;
        std::string answer;
        bool prompted = read_until(monitor_, answer, deadline_, [&] {
            const std::string prompt = "(qemu) ";
            // The prompt must be the very end of what was read, so a partly received one keeps the
            // loop reading.
            return answer.size() >= prompt.size() &&
                   answer.compare(answer.size() - prompt.size(), prompt.size(), prompt) == 0;
        });
        if (!prompted)
            log += "no answer to '" + line + "'\n";
        return prompted;
    }

    std::string folder_;
    int64_t deadline_;
    pid_t pid_ = -1;
    int monitor_ = -1;
    std::string text_, output_;
    size_t read_ = 0;
    std::vector<record> records_;
};

// Runs Bochs under its debugger on a virtual X display. The debugger's prompt shows that the guest
// has stopped; while it is stopped, memory can be read and written, and "c" lets it go on.
class bochs_session : public session {
public:
    bochs_session(std::string& log, const std::string& folder, int64_t deadline)
        : session(log), folder_(folder), deadline_(deadline) {
        int null = open("/dev/null", O_RDWR);
        int display[2];
        if (pipe(display) != 0)
            return;
        // Xvfb picks a free display itself and writes its number to the pipe, so runs side by side
        // do not clash. The write end has to stay open in the child for that.
        xvfb_ = spawn(XVFB_PATH,
                      {"-displayfd", std::to_string(display[1]), "-screen", "0", "800x600x24",
                       "-nolisten", "tcp"},
                      null, null, display[1]);
        // With the parent's write end closed, an Xvfb that dies gives an end of file at once
        // instead of a wait up to the deadline.
        close(display[1]);
        std::string number;
        read_until(display[0], number, deadline_,
                   [&] { return number.find('\n') != std::string::npos; });
        close(display[0]);
        if (number.empty()) {
            log += "Xvfb did not start\n";
            close(null);
            return;
        }
        // The number comes with a newline: "99\n" becomes ":99".
        display_ = ":" + number.substr(0, number.find('\n'));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Bochs starts.
        std::ofstream(folder + "/bochsrc")
            << "megs: 16\n"
            << "romimage: file=/usr/share/bochs/BIOS-bochs-latest\n"
            << "vgaromimage: file=/usr/share/vgabios/vgabios.bin\n"
            << "floppya: 1_44=" << folder << "/fd.img, status=inserted\n"
            << "boot: floppy\n"
            << "display_library: x\n"
            << "port_e9_hack: enabled=1\n" // the stand-in's log on standard output
            << "magic_break: enabled=1\n"  // its stops
            << "log: " << folder << "/bochs.log\n"
            << "clock: sync=none\n"
            << "panic: action=fatal\n"; // no question asked
        int to[2], from[2];
        if (pipe(to) != 0 || pipe(from) != 0)
            return;
        pid_ = spawn(BOCHS_PATH, {"-q", "-f", folder + "/bochsrc"}, to[0], from[1], -1, display_);
        // Only Bochs may hold these two ends: then its exit shows up as an end of file on `out_`
        // and as a failed write on `in_`.
        close(to[0]);
        close(from[1]);
        close(null);
        in_ = to[1];
        out_ = from[0];
        // The debugger stops before the first instruction, so the guest needs a first "c" to boot.
        if (!to_prompt() || !send_text(in_, "c\n"))
            log += "no debugger prompt at the start\n";
    }
    ~bochs_session() override {
        if (in_ >= 0) {
            send_text(in_, "quit\n");
            close(in_);
        }
        if (out_ >= 0)
            close(out_);
        // Bochs goes before Xvfb, because its window lives on that display.
        stop(pid_);
        stop(xvfb_);
        log += read_file(folder_ + "/bochs.log").substr(0, 4000);
    }

    bool next(record& r) override {
        // The stand-in stops Bochs after each record: the debugger's prompt follows it.
        while (records_.empty()) {
            // The constructor and type() leave the guest running, so the next new prompt marks a
            // new stop.
            if (!to_prompt()) {
                log += "timed out waiting for the program\n" + text_.substr(0, 4000);
                return false;
            }
            // The program's output arrives mixed with the debugger's own text on the same stream,
            // so it is dropped and output() stays empty for Bochs.
            std::string ignored;
            take_records(text_, read_, records_, ignored);
            // A stop that brought no record is of no interest to the caller, so the guest goes on.
            if (records_.empty() && !send_text(in_, "c\n"))
                return false;
        }
        r = records_.front();
        records_.erase(records_.begin());
        return true;
    }
    bool save(uint32_t address, uint32_t bytes, const std::string& path) override {
        return command("writemem \"" + path + "\" " + hex(address) + " " + std::to_string(bytes));
    }
    bool type(uint16_t word, const record& wait) override {
        if (word == emulator_break_word) {
            // Through the emulated keyboard, once the program runs again.
            if (!send_text(in_, "c\n"))
                return false;
            // xdotool waits for the window whose title starts with "Bochs" and for its focus
            // before it presses the keys, since they go to the focused window.
            std::string command = "DISPLAY=" + display_ + " " + std::string(XDOTOOL_PATH) +
                                  " search --sync --name '^Bochs' windowfocus --sync key "
                                  "ctrl+Pause > /dev/null 2>&1";
            return system(command.c_str()) == 0;
        }
        // A WAIT record's value is the ring's tail, an offset from 0040:0000 where the next key
        // word belongs. After 0x1E comes 0x20; from 0x3C the next would be 0x3E, the ring's end,
        // so it wraps to 0x1E.
        uint16_t tail = uint16_t(wait.value);
        uint16_t next = uint16_t(tail + 2 == ring_end ? ring_start : tail + 2);
        // Stores the word at the old tail, then moves the tail past it, which is what makes the
        // BIOS see a key, and only then continues. With a tail of 0x3C the word goes to 0x43C. If
        // a step fails the guest stays stopped.
        return command("setpmem " + hex(0x400u + tail) + " 2 " + hex(word)) &&
               command("setpmem " + hex(ring_tail) + " 2 " + hex(next)) && send_text(in_, "c\n");
    }

private:
    // Reads up to the debugger's next prompt, "<bochs:N> ".
    bool to_prompt() {
        // Only text that arrives from now on counts, so an earlier prompt still held in `text_`
        // cannot be taken for the new one.
        size_t from = text_.size();
        return read_until(out_, text_, deadline_, [&] {
            size_t at = text_.find("<bochs:", from);
            return at != std::string::npos && text_.find("> ", at) != std::string::npos;
        });
    }
    bool command(const std::string& line) {
        // Must be called while the guest is stopped at the prompt, as a running one gives no
        // answer until its next stop.
        if (!send_text(in_, line + "\n") || !to_prompt()) {
            log += "no answer to '" + line + "'\n";
            return false;
        }
        return true;
    }

    std::string folder_, display_;
    int64_t deadline_;
    pid_t xvfb_ = -1, pid_ = -1;
    int in_ = -1, out_ = -1;
    // Everything Bochs has printed, answers to commands included; next() passes over those as it
    // looks for records.
    std::string text_;
    size_t read_ = 0;
    std::vector<record> records_;
};

pc_state read_state(const std::string& path) {
    std::string b = read_file(path);
    pc_state s;
    // A file of the wrong size or without its signature gives a state whose `read` is false, which
    // state_differences reports.
    if (b.size() != state_bytes || b.compare(0, 4, "NWBS") != 0)
        return s;
    const uint8_t* d = reinterpret_cast<const uint8_t*>(b.data());
    memcpy(s.crtc_cursor, d + 5, 2);
    memcpy(s.bios_data_49, d + 8, 30);
    memcpy(s.bios_data_84, d + 38, 7);
    s.key_bytes = d[45];
    memcpy(s.vectors, d + 48, 16);
    memcpy(s.attributes, d + 64, 21);
    // The palette is the last field: 96 + 768 is 864, the whole record.
    s.dac.assign(d + 96, d + 96 + 768);
    s.read = true;
    return s;
}

} // namespace

const char* emulator_name(emulator e) {
    switch (e) {
    case emulator::qemu_std:
        return "qemu_std";
    case emulator::qemu_cirrus:
        return "qemu_cirrus";
    default:
        return "bochs";
    }
}

void PrintTo(emulator e, std::ostream* out) {
    *out << emulator_name(e);
}

std::string state_differences(const pc_state& before, const pc_state& after) {
    // When neither state was recorded, the message names the start. An empty result means that no
    // difference was found.
    if (!before.read || !after.read)
        return std::string("no state recorded ") + (before.read ? "after the end" : "at the start");
    std::string out;
    auto differ = [&](const std::string& what, unsigned was, unsigned is) {
        if (was != is)
            out += what + ": " + hex(was) + " at the start, " + hex(is) + " after the end\n";
    };
    differ("CRT controller cursor start line", before.crtc_cursor[0], after.crtc_cursor[0]);
    differ("CRT controller cursor end line", before.crtc_cursor[1], after.crtc_cursor[1]);
    for (unsigned i = 0; i < 30; ++i)
        differ("0040:" + hex(0x49 + i), before.bios_data_49[i], after.bios_data_49[i]);
    differ("bytes of keys waiting", before.key_bytes, after.key_bytes);
    for (unsigned i = 0; i < 7; ++i)
        differ("0040:" + hex(0x84 + i), before.bios_data_84[i], after.bios_data_84[i]);
    // In the order of pc_state's `vectors`.
    const char* const vectors[4] = {"INT 1Bh", "INT 23h", "INT 09h", "INT 10h"};
    for (int i = 0; i < 4; ++i)
        differ(vectors[i], before.vectors[i], after.vectors[i]);
    for (unsigned i = 0; i < 21; ++i)
        differ("attribute register " + hex(i), before.attributes[i], after.attributes[i]);
    // Three components to a register: index 5 is register 1, component 2. Both vectors hold 768
    // bytes here, because `read` is set only after the palette is filled.
    for (unsigned i = 0; i < 768; ++i)
        if (before.dac[i] != after.dac[i]) {
            differ("DAC register " + std::to_string(i / 3) + " component " + std::to_string(i % 3),
                   before.dac[i], after.dac[i]);
            // A wholly changed palette would add hundreds of lines, so the report ends soon after
            // 2000 characters.
            if (out.size() > 2000)
                break;
        }
    return out;
}

emulator_run run_on_emulator(emulator e, const std::vector<uint16_t>& keys,
                             const emulator_options& options) {
    const std::vector<bios_call>& start = options.start;
    emulator_run run;
    signal(SIGPIPE, SIG_IGN); // an emulator that ended is seen by its answers
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char folder_template[] = "/tmp/numwords-emulator-XXXXXX";
    if (mkdtemp(folder_template) == nullptr) {
        run.log = "cannot make a temporary folder";
        return run;
    }
    std::string folder = folder_template;
    std::string image = read_file(stand_in_path);
    std::string program = read_file(numwords_com);
    // The image must reach past the last start call (0x1C0 + 28 = 476 bytes) for the patches below
    // to fall inside it.
    if (image.size() <= start_calls_offset + 4 * start_calls_room || program.empty() ||
        start.size() > start_calls_room) {
        run.log = "no stand-in or no NUMWORDS.COM, or too many start calls";
        return run;
    }
    // Low byte first, as the 8086 reads a word: 0x2000 is stored as 00 20.
    image[block_offset] = char(options.block_paragraphs & 0xFF);
    image[block_offset + 1] = char(options.block_paragraphs >> 8);
    for (size_t i = 0; i < start.size(); ++i) {
        const uint16_t words[2] = {start[i].ax, start[i].bx};
        for (size_t w = 0; w < 2; ++w) {
            // Each entry is AX and then BX, low byte first: the BX of the second call goes to
            // 0x1C0 + 4 + 2 = 0x1C6.
            image[start_calls_offset + 4 * i + 2 * w] = char(words[w] & 0xFF);
            image[start_calls_offset + 4 * i + 2 * w + 1] = char(words[w] >> 8);
        }
    }
    image += program;
    image.resize(floppy_bytes, '\0');
    std::ofstream(folder + "/fd.img", std::ios::binary) << image;

    // One deadline covers the emulator's start and the whole run, not each wait.
    int64_t deadline = now_ms() + options.timeout_ms;
    std::unique_ptr<session> s;
    if (e == emulator::bochs)
        s = std::make_unique<bochs_session>(run.log, folder, deadline);
    else
        s = std::make_unique<qemu_session>(run.log, folder,
                                           e == emulator::qemu_std ? "std" : "cirrus", deadline);
    std::string screen_file = folder + "/SCREEN.BIN", fonts_file = folder + "/FONTS.BIN";
    record r;
    size_t typed = 0;
    // A session that failed to start has written to the log, so the loop is not entered. Later
    // failures leave by `break`, and what was gathered up to then is still returned.
    while (run.log.empty() && s->next(r)) {
        if (r.kind == "WAIT") {
            // The fonts are saved at the first wait only; their file stays in the folder and
            // serves every later screen.
            if ((run.fonts.empty() && !s->save(fonts_address, fonts_bytes, fonts_file)) ||
                !s->save(snapshot_address, snapshot_bytes, screen_file))
                break;
            if (run.fonts.empty()) {
                std::string fonts = read_file(fonts_file);
                run.fonts.assign(fonts.begin(), fonts.end());
            }
            run.screens.push_back(read_dos_screen(screen_file, fonts_file, false));
            // The screen of this wait is already stored, so a run with N keys that the program
            // outlasts has N + 1 screens.
            if (typed == keys.size()) {
                run.log += "the program waits for a key after the last one\n";
                break;
            }
            if (!s->type(keys[typed++], r))
                break;
        } else if (r.kind == "EXIT") {
            run.status = int(r.number);
            // The results of these saves are not checked: a file that was not written leaves
            // `read` false in the state below.
            s->save(before_address, state_bytes, folder + "/BEFORE.BIN");
            s->save(after_address, state_bytes, folder + "/AFTER.BIN");
            run.before = read_state(folder + "/BEFORE.BIN");
            run.after = read_state(folder + "/AFTER.BIN");
            break;
        } else if (r.kind == "CALL") {
            // An unknown call is only noted, and the run goes on.
            run.unknown_calls.push_back(uint16_t(r.number));
        } else if (r.kind != "BOOT") {
            run.log += "the stand-in says " + r.kind + "\n";
            break;
        }
    }
    // Has to come before the reset, which destroys the session that holds the output.
    run.output = s->output();
    s.reset(); // the emulator ended, its log read
    // Comes last, because the session's destructor still reads the emulator's log from this
    // folder.
    system(("rm -rf " + shell_quoted(folder)).c_str());
    return run;
}
