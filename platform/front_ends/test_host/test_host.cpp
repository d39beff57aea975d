/*
 * Drives a virtual PC from a scripted list of keys and copies its whole visible state at each
 * wait. A test queues its script with chained type, key and pause calls; at_wait then appends one
 * snapshot per wait, which the text functions turn into strings for comparison.
 */
#include "platform/front_ends/test_host/test_host.h"

#include "core/cp437.h"
#include "platform/keys/us_layout.h"
#include "testing/screen_dump.h"

std::string screen_snapshot::chars(int16_t row, int16_t column, int16_t count) const {
    std::string out;
    // Columns count from 1 and the run stops at the right edge: on 80 columns, column 78 with
    // count 5 gives three characters.
    for (int16_t c = column; c < column + count && c <= columns; ++c) {
        uint8_t ch = cell(row, c).character;
        out.push_back(char(ch == 0 ? ' ' : ch));
    }
    return out;
}

std::string screen_snapshot::row_text(int16_t row) const {
    std::string out;
    for (int16_t c = 1; c <= columns; ++c) {
        // Three bytes are enough, since every code page 437 character lies below U+10000.
        char utf8[3];
        uint8_t ch = cell(row, c).character;
        out.append(utf8, size_t(utf8_of_cp437(ch == 0 ? ' ' : ch, utf8)));
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string screen_snapshot::text() const {
    return screen_dump(mode, rows, [&](int row) { return row_text(int16_t(row)); });
}

screen_snapshot take_snapshot(const pc_machine& pc) {
    screen_snapshot s;
    const pc_mode& m = pc.mode();
    s.mode = m.number;
    s.columns = m.columns;
    s.rows = m.rows;
    s.width = m.width;
    s.height = m.height;
    // Row by row from (1, 1), the order cell() indexes: on 80 columns, (2, 1) is element 80.
    for (int16_t r = 1; r <= m.rows; ++r)
        for (int16_t c = 1; c <= m.columns; ++c)
            s.cells.push_back(pc.cell(r, c));
    for (int16_t y = 0; y < m.height; ++y)
        for (int16_t x = 0; x < m.width; ++x)
            s.pixels.push_back(pc.pixel(x, y));
    for (int i = 0; i < 256; ++i)
        s.palette.push_back(pc.palette(int16_t(i)));
    s.cursor = pc.cursor_shown();
    s.position = pc.position();
    s.text_color = pc.text_color();
    return s;
}

test_host::test_host(const pc_config& config)
    : pc_driver(false), pc_(std::make_unique<pc_machine>(config)) {
    pc_->attach(this);
    // attach_pc hands back the machine attached until now, which the destructor puts back.
    replaced_ = attach_pc(pc_.get());
}

test_host::~test_host() {
    // Hosts end in the reverse order of their start; the machine before comes back.
    if (attached_pc() == pc_.get())
        attach_pc(replaced_);
}

test_host& test_host::type(const std::string& text) {
    for (char c : text)
        queue(us_key(uint8_t(c)));
    return *this;
}

test_host& test_host::key(uint16_t word, uint8_t shift) {
    queue(pc_key{word, shift});
    return *this;
}

test_host& test_host::pause() {
    queue_pause();
    return *this;
}
