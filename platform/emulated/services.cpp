// The screen, keyboard and console services, acting on the attached virtual PC. With no PC
// attached they do nothing and report failure.
#include <string.h>

#include "platform/console.h"
#include "platform/emulated/pc.h"
#include "platform/keyboard.h"
#include "platform/video.h"

// Looks up the attached machine anew on each call and passes the arguments on, keeping no state
// between calls. Without a machine, the functions that return something answer with a fixed value
// that suits their type, and the others return at once.
int16_t set_video_mode(int16_t mode) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_mode(mode) : 0;
}

// The caller's config is overwritten either way, with a value-initialized one when no PC is
// attached, and the returned reference is that same object.
video_config& get_video_config(video_config& config) {
    pc_machine* pc = attached_pc();
    config = pc != nullptr ? pc->config() : video_config{};
    return config;
}

// The argument is unused, so every value leads to the same clear().
void clear_screen(int16_t) {
    if (pc_machine* pc = attached_pc())
        pc->clear();
}

// Text positions count from 1, so the answer without a PC is the top left cell.
text_position set_text_position(int16_t row, int16_t column) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_position(row, column) : text_position{1, 1};
}

text_position get_text_position() {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->position() : text_position{1, 1};
}

void out_text(const char* text) {
    if (pc_machine* pc = attached_pc())
        pc->write_text(text);
}

int16_t set_text_color(int16_t index) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_text_color(index) : 0;
}

int16_t get_text_color() {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->text_color() : 0;
}

int32_t set_bk_color(int32_t color) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_background(color) : 0;
}

int32_t get_bk_color() {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->background() : 0;
}

int16_t display_cursor(int16_t on) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->show_cursor(on) : 0;
}

// The answer without a PC is -1, which no 0x00BBGGRR colour can equal; 0 would read as black.
int32_t remap_palette(int16_t index, int32_t color) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->remap(index, color) : -1;
}

int16_t set_color(int16_t index) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_drawing_color(index) : 0;
}

void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (pc_machine* pc = attached_pc())
        pc->set_viewport(x1, y1, x2, y2);
}

int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->set_window(invert, wx1, wy1, wx2, wy2) : 0;
}

window_point move_to(double wx, double wy) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->move_to(wx, wy) : window_point{0, 0};
}

int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->draw_rectangle(control, wx1, wy1, wx2, wy2) : 0;
}

int16_t keyboard_service(int16_t service) {
    pc_machine* pc = attached_pc();
    return pc != nullptr ? pc->keyboard(service) : 0;
}

// With no PC the input counts as ended, so a loop that reads until the end stops instead of
// waiting for keys that cannot come.
int16_t input_ended() {
    pc_machine* pc = attached_pc();
    return pc == nullptr || pc->input_has_ended() ? 1 : 0;
}

console_line read_console_line(char* field, int16_t size) {
    pc_machine* pc = attached_pc();
    if (pc == nullptr) {
        // Leaves an empty string for a caller that reads the field without checking the status. A
        // size of 0 or less has no room even for the terminator, so nothing is written.
        if (size > 0)
            field[0] = 0;
        return console_line{console_input_ended, 0};
    }
    return pc->read_line(field, size);
}

void write_console_line(const char* text) {
    if (pc_machine* pc = attached_pc()) {
        // The length leaves out the terminator, and the newline follows in a second call: "AB"
        // goes out as 2 bytes, then 1.
        pc->write_output(text, strlen(text));
        pc->write_output("\n", 1);
    }
}
