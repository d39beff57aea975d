// The screen's text as the program's lines.
#include "platform/front_ends/web/screen_lines.h"

#include <map>
#include <vector>

#include "core/cp437.h"

namespace {

// The cells of one row: which hold text, and the row's characters (0 for a cell that shows
// nothing).
struct row_cells {
    std::vector<uint8_t> characters;
    std::vector<bool> text;
};

// Where the run of text that starts the row ends (one past its last cell): up to the first
// cell without text in a graphics mode, up to the first two blanks together in a text mode,
// where every blank is alike.
size_t head_end(const row_cells& row, bool graphics) {
    size_t end = 0;
    while (end < row.text.size()) {
        if (!row.text[end] && (graphics || end + 1 >= row.text.size() || !row.text[end + 1]))
            break;
        ++end;
    }
    return end;
}

bool letter_or_digit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x80 && c <= 0xA5); // code page 437's accented letters
}

} // namespace

std::string screen_lines(const pc_machine& pc) {
    const pc_mode& mode = pc.mode();
    bool graphics = pc.graphics();
    std::vector<row_cells> rows(size_t(mode.rows));
    for (int16_t r = 1; r <= mode.rows; ++r) {
        row_cells& row = rows[size_t(r - 1)];
        for (int16_t c = 1; c <= mode.columns; ++c) {
            uint8_t ch = pc.cell(r, c).character;
            row.characters.push_back(ch);
            row.text.push_back(graphics ? ch != 0 : ch != 0 && ch != ' ');
        }
    }
    auto goes_on = [&](size_t r) {
        return r + 1 < rows.size() && !rows[r].text.empty() && rows[r].text.back() &&
               rows[r + 1].text.front();
    };

    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        auto add = [&](uint8_t ch) {
            char bytes[3];
            line.append(bytes, size_t(utf8_of_cp437(ch == 0 ? ' ' : ch, bytes)));
        };
        for (uint8_t ch : rows[r].characters)
            add(ch);
        // The rest of a line that ran on, from the rows below, blanked there.
        bool further = goes_on(r);
        for (size_t from = r; further; ++from) {
            row_cells& next = rows[from + 1];
            size_t end = head_end(next, graphics);
            further = end == next.text.size() && goes_on(from + 1);
            for (size_t i = 0; i < end; ++i) {
                add(next.characters[i]);
                next.characters[i] = 0;
                next.text[i] = false;
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

std::string selected_text(const pc_machine& pc) {
    if (pc.graphics())
        return {};
    const pc_mode& mode = pc.mode();
    std::map<uint8_t, size_t> backgrounds;
    for (int16_t r = 1; r <= mode.rows; ++r)
        for (int16_t c = 1; c <= mode.columns; ++c)
            if (letter_or_digit(pc.cell(r, c).character))
                ++backgrounds[pc.cell(r, c).background];
    uint8_t usual = 0;
    size_t most = 0;
    for (auto [background, count] : backgrounds)
        if (count > most) {
            usual = background;
            most = count;
        }
    std::string found;
    int rows_found = 0;
    for (int16_t r = 1; r <= mode.rows; ++r) {
        int16_t first = 0;
        for (int16_t c = 1; c <= mode.columns && first == 0; ++c)
            if (letter_or_digit(pc.cell(r, c).character) && pc.cell(r, c).background != usual)
                first = c;
        if (first == 0)
            continue;
        // The run on that background, both ways from its first letter.
        uint8_t background = pc.cell(r, first).background;
        int16_t from = first;
        int16_t to = first;
        while (from > 1 && pc.cell(r, int16_t(from - 1)).background == background)
            --from;
        while (to < mode.columns && pc.cell(r, int16_t(to + 1)).background == background)
            ++to;
        std::string run;
        for (int16_t c = from; c <= to; ++c) {
            char bytes[3];
            uint8_t ch = pc.cell(r, c).character;
            run.append(bytes, size_t(utf8_of_cp437(ch == 0 ? ' ' : ch, bytes)));
        }
        size_t start = run.find_first_not_of(' ');
        found = run.substr(start, run.find_last_not_of(' ') - start + 1);
        ++rows_found;
    }
    return rows_found == 1 ? found : std::string();
}
