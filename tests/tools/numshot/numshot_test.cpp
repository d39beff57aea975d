// numshot as users run it: arguments and their errors, keys to pictures, adapters and scales.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "numwords/version.h"
#include "platform/front_ends/numshot/png_file.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"

namespace {

// A fresh folder for one test's pictures, removed at the end.
class scratch_folder {
public:
    scratch_folder() {
        // mkdtemp writes the name it picked over the X's, so it needs an array it can change.
        char name[] = "/tmp/numshot_test.XXXXXX";
        path_ = mkdtemp(name);
    }
    // Runs also when a failed ASSERT leaves the test early, so the folder goes either way.
    ~scratch_folder() { system(("rm -rf " + shell_quoted(path_)).c_str()); }
    const std::string& path() const { return path_; }
    // Only joins the path; nothing is created by it.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// `keys` is the whole standard input, so numshot meets the end of its input after the last key.
run_result numshot(const std::vector<std::string>& args, const std::string& keys = "") {
    return run_program(NUMSHOT_PATH, args, keys);
}

// The file names numshot printed, one a line.
std::vector<std::string> lines(const std::string& out) {
    std::vector<std::string> result;
    size_t start = 0;
    // Text after the last line break is left out: a name counts only once its line is complete.
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(out.substr(start, end - start));
    return result;
}

pc_picture decoded(const std::string& path) {
    pc_picture p;
    // A read error fails the test but does not end it; the caller then gets `p` as read_png left
    // it.
    std::string error = read_png(path, p);
    EXPECT_EQ(error, "") << path;
    return p;
}

// An array and not a pointer, so that sizeof gives the length of the text plus one for its
// terminator.
constexpr char try_help[] = "Try 'numshot --help' for more information.\n";

// '@' stands for a directory that does not exist yet, and a refused command line must leave it so.
// Modes are checked against the adapter: 19 is refused for ega, and 5 for vga, the adapter used
// when none is named.
TEST(numshot, bad_arguments_are_named_and_change_nothing) {
    struct case_ {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "numshot: missing directory operand\n"},
        {{"@", "b"}, "numshot: extra operand 'b'\n"},
        {{"--adapter=pga", "@"},
         "numshot: invalid adapter 'pga' (vga, ega, ega64, cga, mcga, hercules or mono)\n"},
        {{"--adapter"}, "option '--adapter' requires an argument\n"},
        {{"@", "--scale=2"}, "numshot: extra operand '--scale=2'\n"}, // options come first
        {{"--start-mode=x", "@"}, "numshot: invalid start mode 'x'\n"},
        {{"--start-mode", "-3", "@"}, "numshot: invalid start mode '-3'\n"},
        {{"--adapter=ega", "--start-mode=19", "@"},
         "numshot: the ega adapter has no video mode 19\n"},
        {{"--start-mode=5", "@"}, "numshot: the vga adapter has no video mode 5\n"},
        {{"--scale=0", "@"}, "numshot: invalid scale '0' (1 to 8)\n"},
        {{"--scale=9", "@"}, "numshot: invalid scale '9' (1 to 8)\n"},
        {{"--scale=2x", "@"}, "numshot: invalid scale '2x' (1 to 8)\n"},
        {{"--frobnicate", "@"}, "unrecognized option '--frobnicate'\n"},
    };
    for (const case_& c : cases) {
        scratch_folder folder;
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a == "@" ? folder / "shots" : a);
        // The 'q' would quit the menu, should a bad command line be accepted and the program run.
        run_result r = numshot(args, "q");
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Keeps the subtraction on the next line from wrapping round when the output is too short.
        ASSERT_GE(r.err.size(), c.message.size() + sizeof(try_help) - 1) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - sizeof(try_help) + 1), try_help);
        // Searched for, not compared whole: the messages about options stand in the table without
        // a program name.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        struct stat info;
        EXPECT_NE(stat((folder / "shots").c_str(), &info), 0) << "the folder was made";
    }
}

TEST(numshot, help_and_version) {
    run_result help = numshot({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the very start, so this asks whether the help begins
    // with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: numshot [OPTION]... DIR\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--adapter=NAME"), std::string::npos);
    EXPECT_EQ(help.err, "");
    run_result version = numshot({"--version", "ignored"});
    EXPECT_EQ(version.status, 0);
    // at() throws when nothing was printed, which fails the test instead of reading past the end.
    EXPECT_EQ(lines(version.out).at(0),
              std::string("numshot (numwords) ") + NUMWORDS_VERSION_STRING);
    EXPECT_EQ(version.err, "");
}

TEST(numshot, writes_a_picture_at_every_wait_that_shows_something_new) {
    scratch_folder folder;
    // The folder does not exist and has a space in its name: numshot has to create it and print
    // the name as it is.
    std::string dir = folder / "new folder";
    // Eight keys, eight pictures: one before any key, then one after each of 'e', the four digits
    // and the two Enters. The 'q' ends the run and adds none.
    run_result r = numshot({dir}, "e1001\n\nq");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The menu; the empty translation screen; each digit echoed; the result; the menu again.
    std::vector<std::string> expected;
    for (int i = 1; i <= 8; ++i)
        expected.push_back(dir + "/00" + std::to_string(i) + ".png");
    ASSERT_EQ(lines(r.out), expected);
    std::vector<pc_picture> p;
    for (const std::string& name : expected)
        p.push_back(decoded(name));
    EXPECT_EQ(p[0].width, 720);
    EXPECT_EQ(p[0].height, 400);
    // Pictures 002 to 007 are the graphics screens. Each must differ from the one before it, or a
    // wait that showed nothing new was written too.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(p[size_t(i)].width, 640) << i;
        EXPECT_EQ(p[size_t(i)].height, 480) << i;
        EXPECT_FALSE(p[size_t(i)].rgb == p[size_t(i) - 1].rgb) << i;
    }
    EXPECT_EQ(p[7].width, 720);
    // The selection now rests on English, so the menu's pixels are not those of the first picture.
    EXPECT_FALSE(p[7].rgb == p[0].rgb) << "the menu again, on English";
    // A screen of a few colours compresses to little.
    for (const std::string& name : expected)
        EXPECT_LT(read_file(name).size(), 8000u) << name;
}

TEST(numshot, reads_the_keys_a_terminal_sends) {
    // Down and Enter pick "Albanian" as its capital letter does.
    scratch_folder arrows, letter;
    run_result by_arrows = numshot({arrows.path()}, "\x1b[B\r");
    run_result by_letter = numshot({letter.path()}, "a");
    // The arrows need one picture more, for the menu with its selection moved. The counts are
    // asserted first, so the files decoded below are known to have been written.
    ASSERT_EQ(lines(by_arrows.out).size(), 3u) << by_arrows.out;
    ASSERT_EQ(lines(by_letter.out).size(), 2u) << by_letter.out;
    EXPECT_FALSE(decoded(arrows / "002.png").rgb == decoded(arrows / "001.png").rgb)
        << "the selection moved";
    // The last picture of each run is the same translation screen, whichever way it was reached.
    EXPECT_TRUE(decoded(arrows / "003.png").rgb == decoded(letter / "002.png").rgb);
}

TEST(numshot, a_polling_screen_gets_its_key_once_it_has_settled) {
    // The information screen polls before it writes its lines: its picture is the one with
    // the lines, and none is written of the frame alone; then the key.
    scratch_folder folder;
    run_result r = numshot({folder.path()}, "n");
    // Two pictures, the menu and the finished screen: a third would mean that the frame was also
    // taken before its lines.
    ASSERT_EQ(lines(r.out).size(), 2u) << r.out;
    pc_picture menu = decoded(folder / "001.png"), info = decoded(folder / "002.png");
    // Counts the colour bytes that are not 0, not the pixels: a white pixel adds three, a pure red
    // one adds one.
    auto lit = [](const pc_picture& p) {
        size_t n = 0;
        for (uint8_t c : p.rgb)
            n += c != 0;
        return n;
    };
    EXPECT_GT(lit(info), 20000u) << "the lines are written";
    EXPECT_FALSE(menu.rgb == info.rgb);
    // A second folder keeps this run's pictures apart from the first run's. The 'x' is the key the
    // information screen polls for.
    run_result then_menu = numshot({folder / "again"}, "nx");
    EXPECT_EQ(lines(then_menu.out).size(), 3u) << "the menu after the key";
}

// The sizes expected are those of the adapter times the scale: cga text of 640 x 200 at scale 3 is
// 1920 x 600, and its 320 x 200 graphics 960 x 600. The last case also gives its options with
// separate values.
TEST(numshot, shows_each_adapter_at_its_own_resolution) {
    struct case_ {
        std::vector<std::string> options;
        int text_width, text_height, graphics_width, graphics_height;
    } cases[] = {
        {{}, 720, 400, 640, 480},
        {{"--adapter=ega"}, 640, 350, 640, 350},
        {{"--adapter=ega64"}, 640, 350, 640, 200},
        {{"--adapter=cga"}, 640, 200, 320, 200},
        {{"--adapter=mcga"}, 640, 400, 320, 200},
        {{"--adapter=hercules"}, 720, 350, 720, 348},
        {{"--start-mode=7"}, 720, 400, 640, 350}, // monochrome: black and white graphics
        {{"--scale=2"}, 1440, 800, 1280, 960},
        {{"--adapter", "cga", "--scale", "3", "--start-mode", "1"}, 1920, 600, 960, 600},
    };
    for (const case_& c : cases) {
        scratch_folder folder;
        std::vector<std::string> args = c.options;
        args.push_back(folder.path());
        // One key is enough for both pictures, the menu and the translation screen. The input ends
        // there without a 'q', and the status must still be 0.
        run_result r = numshot(args, "e");
        SCOPED_TRACE(r.out + r.err);
        ASSERT_EQ(r.status, 0);
        pc_picture menu = decoded(folder / "001.png"), translation = decoded(folder / "002.png");
        EXPECT_EQ(menu.width, c.text_width);
        EXPECT_EQ(menu.height, c.text_height);
        EXPECT_EQ(translation.width, c.graphics_width);
        EXPECT_EQ(translation.height, c.graphics_height);
    }
}

TEST(numshot, a_scaled_picture_is_the_same_picture_in_larger_pixels) {
    scratch_folder small, large;
    ASSERT_EQ(numshot({small.path()}, "f2147483647\n").status, 0);
    ASSERT_EQ(numshot({"--scale=2", large.path()}, "f2147483647\n").status, 0);
    // 001 is the menu and 002 the empty screen; the ten digits then give 003 to 012, so 012 shows
    // the whole number typed, before the Enter is answered.
    pc_picture one = decoded(small / "012.png"), two = decoded(large / "012.png");
    ASSERT_EQ(two.width, one.width * 2);
    // Scaling the small picture here gives the pixels to expect, so --scale may enlarge them but
    // not draw anything anew.
    EXPECT_TRUE(two.rgb == scale_picture(one, 2).rgb);
}

TEST(numshot, fails_when_the_program_or_the_pictures_do) {
    // A monochrome adapter has no graphics mode: numwords says so and ends with status 1.
    scratch_folder folder;
    run_result mono = numshot({"--adapter=mono", folder.path()}, "e");
    EXPECT_EQ(mono.status, 1);
    EXPECT_NE(mono.err.find("No graphics mode available."), std::string::npos) << mono.err;
    // No picture is printed at all, not even one of the menu.
    EXPECT_EQ(mono.out, "");

    // An ordinary file where the directory should be; its name has a space, hence the quoting for
    // touch.
    std::string file = folder / "a file";
    system(("touch " + shell_quoted(file)).c_str());
    run_result not_folder = numshot({file}, "q");
    EXPECT_EQ(not_folder.status, 1);
    EXPECT_EQ(not_folder.err, "numshot: '" + file + "' is not a directory\n");
    // The parent is missing too, and numshot must not create a whole chain of directories.
    run_result no_parent = numshot({folder / "missing/shots"}, "q");
    EXPECT_EQ(no_parent.status, 1);
    EXPECT_NE(no_parent.err.find("cannot create directory"), std::string::npos) << no_parent.err;
}

TEST(numshot, a_picture_that_cannot_be_written_says_why) {
    // The first picture's file is the full device: the system's reason, status 1, no more.
    scratch_folder folder;
    std::string first = folder / "001.png";
    // The link opens like a file, but writing through it fails, so the error comes from the write
    // and not from the folder or the name.
    ASSERT_EQ(symlink("/dev/full", first.c_str()), 0);
    run_result full = numshot({folder.path()}, "e");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "numshot: cannot write '" + first + "': No space left on device\n");
    // A picture's name is printed only when it has been written.
    EXPECT_EQ(full.out, "");
    struct stat info;
    // The run stops at the first failure: 'e' would otherwise have led to a second picture.
    EXPECT_NE(stat((folder / "002.png").c_str(), &info), 0);
}

} // namespace
