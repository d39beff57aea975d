// The README's pictures in docs/screens/ are what numshot makes from their keys today.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/front_ends/numshot/png_file.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"

namespace {

const std::string gallery = GALLERY_PATH; // docs/screens

// One line of screens.txt. `name` is both the kept picture's file name without .png and the name
// of the scratch directory; `keys` holds the bytes after unescaping.
struct gallery_entry {
    std::string name, adapter, keys;
};

// The escapes of printf's %b that the list uses: \n, \r, \t, \e, \\ and \xHH.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        char c = text[++i];
        if (c == 'n')
            out.push_back('\n');
        else if (c == 'r')
            out.push_back('\r');
        else if (c == 't')
            out.push_back('\t');
        else if (c == 'e')
            out.push_back('\x1b');
        else if (c == 'x' && i + 2 < text.size()) {
            // In \x41z `i` is on the x: 41 is read as 'A' and `i` moves to the 1, so the loop goes
            // on with z.
            out.push_back(char(strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            i += 2;
        } else
            out.push_back(c);
    }
    return out;
}

// Fields are split at white space, so a space among the keys has to be written \x20. A list that
// cannot be opened gives no entries.
std::vector<gallery_entry> read_gallery() {
    std::vector<gallery_entry> entries;
    std::ifstream in(gallery + "/screens.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        gallery_entry e;
        fields >> e.name >> e.adapter >> e.keys;
        // >> cannot read an empty field, so '-' stands for no keys.
        e.keys = e.keys == "-" ? "" : unescaped(e.keys);
        entries.push_back(e);
    }
    return entries;
}

TEST(gallery, unescapes_as_printf_does) {
    EXPECT_EQ(unescaped("e1\\n\\e[B\\r\\\\\\x41z"), "e1\n\x1b[B\r\\Az");
}

TEST(gallery, pictures_match_what_numshot_makes) {
    std::vector<gallery_entry> entries = read_gallery();
    // Without this a missing list would pass with nothing compared.
    ASSERT_GE(entries.size(), 9u) << "no list in " << gallery;
    char folder_template[] = "/tmp/numwords_gallery.XXXXXX";
    std::string folder = mkdtemp(folder_template);
    for (const gallery_entry& e : entries) {
        SCOPED_TRACE(e.name);
        std::string dir = folder + "/" + e.name;
        run_result r = run_program(NUMSHOT_PATH, {"--adapter=" + e.adapter, dir}, e.keys);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(r.out.empty());
        // The final line break goes first, then everything up to the last one left, so the path of
        // the last picture remains. With a single line rfind gives npos, and npos + 1 is 0: the
        // whole text.
        std::string last = r.out.substr(0, r.out.size() - 1);
        last = last.substr(last.rfind('\n') + 1);
        pc_picture made, kept;
        ASSERT_EQ(read_png(last, made), "");
        std::string kept_path = gallery + "/" + e.name + ".png";
        ASSERT_EQ(read_png(kept_path, kept), "") << kept_path;
        EXPECT_EQ(kept.width, made.width);
        EXPECT_EQ(kept.height, made.height);
        // Counts pixels, three bytes each. The loop stops at the end of the shorter picture; a
        // difference in size is reported by the two checks above.
        size_t differing = 0;
        for (size_t i = 0; i < kept.rgb.size() && i < made.rgb.size(); i += 3)
            if (kept.rgb[i] != made.rgb[i] || kept.rgb[i + 1] != made.rgb[i + 1] ||
                kept.rgb[i + 2] != made.rgb[i + 2])
                ++differing;
        EXPECT_EQ(differing, 0u) << kept_path
                                 << " no longer shows what numshot makes: run scripts/screens";
    }
    system(("rm -rf " + shell_quoted(folder)).c_str());
}

} // namespace
