// A virtual PC for the screen and keyboard services: one adapter, its modes and palettes, text
// cells, a pixel framebuffer, and the BIOS keyboard queue. Front ends (the terminal, numshot,
// the web page, the test host) feed it keys and show its screen whenever the program waits.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <vector>

#include "platform/common/geometry.h"
#include "platform/common/modes.h"
#include "platform/common/screen_state.h"
#include "platform/console.h"
#include "platform/keys/pc_key.h"
#include "platform/video.h"

// One text cell: the character and its colours. In text modes `background` is the attribute's
// background index; in graphics modes the cell's pixels take palette index 0.
struct pc_cell {
    uint8_t character;
    uint8_t color;
    uint8_t background;
    bool operator==(const pc_cell&) const = default;
};

class pc_machine;

// What shows the machine and supplies its keys.
class pc_front_end {
public:
    virtual ~pc_front_end() = default;
    // The program waits for a key and none is queued: show the screen, then queue at least one
    // key and return true, or return false when the input has ended. Called once more after
    // the end when the end finished a line, so the screen can show what the line did.
    virtual bool wait_for_key(pc_machine& pc) = 0;
    // The program polls for a key and none is queued: show the screen if it changed, and queue
    // a key if one has come. Returns false when the input has ended.
    virtual bool poll_key(pc_machine& pc) = 0;
    // The program writes to standard output.
    virtual void write_output(const char* text, size_t length) = 0;
};

struct pc_config {
    int16_t adapter = adapter_vga;
    int16_t memory_kb = 256;
    int16_t start_mode = video_mode_text_80;
};

class pc_machine {
public:
    explicit pc_machine(const pc_config& config);

    // --- what the services do ---
    int16_t set_mode(int16_t mode);
    video_config config() const;
    void clear();
    text_position set_position(int16_t row, int16_t column);
    void write_text(const char* text);
    int16_t set_text_color(int16_t index);
    int32_t set_background(int32_t color);
    int32_t background() const { return screen_.background; }
    int32_t remap(int16_t index, int32_t color);
    void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2);
    window_point move_to(double wx, double wy);
    int16_t set_drawing_color(int16_t index);
    int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2);
    int16_t keyboard(int16_t service);
    console_line read_line(char* field, int16_t size);

    // --- the front end's side ---
    void attach(pc_front_end* front_end) { front_end_ = front_end; }
    void push_key(pc_key key) { keys_.push_back(key); }
    bool input_has_ended() const { return input_ended_ && keys_.empty(); }
    void write_output(const char* text, size_t length);

    // --- the state, read by front ends and tests ---
    const pc_config& setup() const { return setup_; }
    const pc_mode& mode() const { return *screen_.mode; }
    bool graphics() const { return screen_.graphics(); }
    const pc_cell& cell(int16_t row, int16_t column) const; // 1-based
    // The pixels a text cell covers in a graphics mode (an exclusive box).
    pixel_box cell_pixels(int16_t row, int16_t column) const {
        return screen_.cell_pixels(row, column);
    }
    uint8_t pixel(int16_t x, int16_t y) const {
        return pixels_[size_t(y) * screen_.mode->width + x];
    }
    int32_t palette(int16_t index) const { return screen_.palette[uint8_t(index)]; }
    text_position position() const { return screen_.position; }
    int16_t text_color() const { return screen_.text_color; }
    int16_t drawing_color() const { return screen_.drawing_color; }
    bool cursor_shown() const { return screen_.cursor; }
    int16_t show_cursor(int16_t on);
    const pixel_box& viewport() const { return screen_.viewport; }
    uint8_t shift_flags() const { return shift_; }
    // Counts the changes to what the screen shows (rewriting a cell as it stands, or moving
    // the text position while the cursor is hidden, is none), for front ends that redraw on
    // change.
    uint64_t screen_version() const { return version_; }

private:
    void enter(const pc_mode& mode);
    pc_cell blank_cell() const;
    void show_character(uint8_t c); // at the text position, which stays
    void put_character(uint8_t c);  // shown, and the position moved past it
    void fill_cell_pixels(int16_t row, int16_t column, uint8_t index);
    void moved();
    void scroll_up();
    bool take_key(bool wait);
    pc_key next_key(); // takes the first key queued, with its shift flags
    void erase_last_echo();

    pc_config setup_;
    screen_state screen_{};
    std::vector<pc_cell> cells_;
    std::vector<uint8_t> pixels_;
    // Pixels change by drawing (and clearing, scrolling); a cell whose pixels were blanked
    // for its character since the last such change still shows just that character.
    uint64_t drawn_version_ = 0;
    std::vector<uint64_t> cell_blanked_at_;
    std::deque<pc_key> keys_;
    uint8_t shift_ = 0;
    bool input_ended_ = false;
    bool line_ended_by_input_end_ = false;
    pc_front_end* front_end_ = nullptr;
    uint64_t version_ = 0;
};

// The machine the platform services act on, and its front end; returns the one it replaces.
pc_machine* attach_pc(pc_machine* pc);
pc_machine* attached_pc();
