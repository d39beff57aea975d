// numwords in a real sixel terminal: xterm as a VT340 on a virtual X display (Xvfb). The
// translation screen must show in xterm's window as the very picture numwords sent, and go
// when the menu comes back in characters.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sixel_image.h"

namespace {

const std::string out_dir = XTERM_TEST_OUT;

// Asks `condition` every 50 ms for up to 10 s.
bool eventually(const std::function<bool()>& condition) {
    for (int64_t end = now_ms() + 10000; now_ms() < end; usleep(50000))
        if (condition())
            return true;
    return condition();
}

pid_t start(const std::vector<std::string>& command, int keep_fd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        unsetenv("NUMWORDS_GRAPHICS");
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        if (keep_fd != 1)
            dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The screen of Xvfb's frame buffer file (XWD, 32 bits a pixel).
struct frame_buffer {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

frame_buffer read_frame_buffer(const std::string& path) {
    std::string d = read_file(path);
    frame_buffer f;
    if (d.size() < 100)
        return f;
    auto header = [&](int i) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(d.data()) + i * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    uint32_t header_size = header(0), width = header(4), height = header(5), bits = header(11),
             line = header(12), colors = header(19);
    size_t pixels = header_size + colors * 12;
    if (bits != 32 || d.size() < pixels + size_t(line) * height)
        return f;
    f.width = int(width), f.height = int(height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p =
                reinterpret_cast<const unsigned char*>(d.data()) + pixels + y * line + x * 4;
            f.rgb.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    return f;
}

// How many of the image's pixels the screen shows from (left, top) on.
size_t pixels_shown(const frame_buffer& f, const decoded_image& image, int left, int top) {
    size_t same = 0;
    for (int y = 0; y < image.height && top + y < f.height; ++y)
        for (int x = 0; x < image.width && left + x < f.width; ++x)
            same += same_color_through_sixel(
                f.at(left + x, top + y), image.rgb[size_t(y) * size_t(image.width) + size_t(x)]);
    return same;
}

class xterm_session : public testing::Test {
protected:
    void SetUp() override {
        folder_ = out_dir + "/xterm_sixel";
        mkdir(out_dir.c_str(), 0777);
        mkdir(folder_.c_str(), 0777);
        for (const char* name : {"keys", "output", "status", "Xvfb_screen0"})
            unlink((folder_ + "/" + name).c_str());
        int display[2];
        ASSERT_EQ(pipe(display), 0);
        xvfb_ = start({XVFB_PATH, "-displayfd", std::to_string(display[1]), "-screen", "0",
                       "800x600x24", "-fbdir", folder_, "-nolisten", "tcp", "-nocursor"},
                      display[1]);
        close(display[1]);
        std::string number;
        ASSERT_TRUE(eventually([&] {
            char c;
            while (read(display[0], &c, 1) == 1 && c != '\n')
                number += c;
            return !number.empty();
        })) << "Xvfb did not start";
        close(display[0]);
        ASSERT_EQ(mkfifo((folder_ + "/keys").c_str(), 0600), 0);
        xterm_ = start({XTERM_PATH, "-display", ":" + number, "-ti", "vt340", "-xrm",
                        "XTerm*numColorRegisters: 256", "-b", "0", "+sb", "-geometry", "110x40+0+0",
                        "-e", RELAY_PATH, folder_ + "/keys", folder_ + "/output",
                        folder_ + "/status", NUMWORDS_PATH});
    }
    void TearDown() override {
        if (keys_ >= 0)
            close(keys_);
        stop(xterm_);
        stop(xvfb_);
    }

    void type(const std::string& bytes) {
        if (keys_ < 0)
            keys_ = open((folder_ + "/keys").c_str(), O_WRONLY);
        ASSERT_GE(keys_, 0);
        ASSERT_EQ(write(keys_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // numwords' output from `from` on, once it holds `wanted`; empty when it does not come.
    std::string output_with(const std::string& wanted, size_t from) {
        std::string out;
        eventually([&] {
            out = read_file(folder_ + "/output");
            return out.size() > from && out.find(wanted, from) != std::string::npos;
        });
        return out.size() > from && out.find(wanted, from) != std::string::npos ? out.substr(from)
                                                                                : "";
    }
    frame_buffer screen() const { return read_frame_buffer(folder_ + "/Xvfb_screen0"); }

    std::string folder_;
    pid_t xvfb_ = -1, xterm_ = -1;
    int keys_ = -1;
};

const char menu_text[] = "uit     "; // "Quit" after its hotkey's colour

TEST_F(xterm_session, the_translation_screen_shows_as_numwords_s_picture) {
    std::string start = output_with(menu_text, 0);
    ASSERT_NE(start, "") << "no menu in " << folder_ << "/output";
    EXPECT_NE(start.find("\x1b[c"), std::string::npos) << "the terminal is asked";
    size_t seen = read_file(folder_ + "/output").size();

    type("e");
    size_t begin = output_with("\x1bPq", seen).find("\x1bPq");
    ASSERT_NE(begin, std::string::npos) << "xterm -ti vt340 said it speaks sixel";
    std::string sixel = output_with("\x1b\\", seen + begin);
    size_t end = sixel.find("\x1b\\");
    ASSERT_NE(end, std::string::npos);
    decoded_image image = read_sixel(sixel.substr(0, end + 2));
    // 110 x 40 cells (6 x 13 pixels in xterm's fixed font: 660 x 507 with a row left free)
    // hold 640 x 480 at 1 : 1, black to the edges of the 107 x 37 cells it covers.
    EXPECT_EQ(image.width, 642);
    EXPECT_EQ(image.height, 481);

    // The window sits at the screen's top left corner, inside a border of a pixel or so.
    int left = -1, top = -1;
    size_t all = size_t(image.width) * size_t(image.height);
    eventually([&] {
        frame_buffer f = screen();
        for (int y = 0; y <= 2 && left < 0; ++y)
            for (int x = 0; x <= 2 && left < 0; ++x)
                if (f.width > 0 && pixels_shown(f, image, x, y) == all)
                    left = x, top = y;
        return left >= 0;
    });
    if (left < 0) {
        // What the screen showed, for a look (xwud -in screen.xwd).
        std::string copy = read_file(folder_ + "/Xvfb_screen0");
        FILE* f = fopen((folder_ + "/screen.xwd").c_str(), "wb");
        if (f != nullptr) {
            fwrite(copy.data(), 1, copy.size(), f);
            fclose(f);
        }
    }
    ASSERT_GE(left, 0) << "xterm's window does not show the picture pixel for pixel: " << folder_
                       << "/screen.xwd";

    // Back to the menu, in characters: the picture's frame goes.
    seen = read_file(folder_ + "/output").size();
    type("\r");
    ASSERT_NE(output_with(menu_text, seen), "");
    EXPECT_TRUE(eventually([&] {
        frame_buffer f = screen();
        decoded_image top_row = image;
        top_row.height = 1;
        return pixels_shown(f, top_row, left, top) < size_t(image.width) / 2;
    })) << "the picture stays over the menu";

    type("q");
    EXPECT_TRUE(eventually([&] { return read_file(folder_ + "/status") == "0\n"; }))
        << "status '" << read_file(folder_ + "/status") << "'";
}

} // namespace
