// The virtual PC shown in a terminal and fed from its keyboard, or from a pipe.
//
// A frame's journey: the program waits for a key, and the driver calls at_wait with whether the
// PC's screen changed (driver.h). On a graphics screen in a terminal that shows images, the
// PC's pixels become a picture (take_picture, platform/emulated/picture.h), cut to the window
// if need be, and picture_frame.h writes it as kitty graphics or sixel. Otherwise each cell of
// the PC's memory becomes a terminal cell (image_of: code page 437 to Unicode, the palette to
// colours, thin edge glyphs for lines no character covers), and the renderer (renderer.h) cuts
// the image to the terminal's size and writes only the cells that changed since the last
// frame. Either way the frame is one buffer, which write_screen sends at once. With
// standard output not a terminal, the screen goes out as plain text instead, each time it
// shows something new.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/emulated/pc.h"
#include "platform/front_ends/driver/driver.h"
#include "platform/front_ends/terminal/graphics_protocol.h"
#include "platform/front_ends/terminal/picture_frame.h"
#include "platform/front_ends/terminal/renderer.h"
#include "platform/front_ends/terminal/terminal.h"
#include "platform/keys/key_decoder.h"

class terminal_front_end : public pc_driver {
public:
    // Keys come from `input_fd`, screens go to `output_fd`.
    terminal_front_end(terminal_session& session, color_depth depth, int input_fd = 0,
                       int output_fd = 1);

    // Runs `program` with the terminal set up, gives the terminal back, writes what the
    // program wrote to standard output, and returns the exit status: the program's own, or
    // 128 + the signal that ended the run (129 when the terminal hung up), or 1 after a
    // message on standard error when the output failed.
    int run(int (*program)());
    // At the start of the run, a terminal on both sides is asked whether it shows images;
    // when it does, the graphics screens go out as pictures.
    void ask_for_graphics() { ask_for_graphics_ = true; }

    // How many times the screen was turned into text for an output that is not a terminal.
    uint64_t texts_built() const { return texts_built_; }

private:
    // Ends the run early: from now on the program is told that the input has ended, so it
    // winds down by the way it has for that; nothing more is shown.
    void end_run(int status);
    void fail_output(int error);
    bool ending() const override { return end_status_ >= 0; }
    void act_on_signals();
    // Acts on signals and shows the screen, when it changed or must be drawn again.
    void at_wait(const pc_machine& pc, bool changed, bool polling) override;
    void await_keys(int timeout_ms) override;
    bool input_over() const override { return input_ended_; }
    // No key goes in while the terminal is too small to show what the key acts on.
    bool takes_keys() const override;
    void write_screen(const std::string& bytes);
    // Waits up to `timeout_ms` (-1: without end) for input or a signal, and decodes what came.
    void wait_for_input(int timeout_ms);
    void input_gone();
    int timeout_until_deadline(int longest_ms) const;
    void ask_terminal();
    // Bytes that came at `now`, keys typed or replies, to the decoder; the replies to the
    // questions.
    void take_input(const uint8_t* bytes, size_t count, int64_t now);
    void take_replies(int64_t now);
    void ask(const std::string& questions);
    void on_replies();
    bool pictures_possible() const;
    void await_replies();
    void measure_window();

    terminal_session& session_;
    int input_fd_;
    int output_fd_;
    key_decoder decoder_;
    screen_renderer renderer_;
    bool ask_for_graphics_ = false;
    graphics_inquiry inquiry_;
    picture_frame picture_;
    pixel_size cell_{0, 0};
    std::vector<pc_key> decoded_;
    bool input_ended_ = false;
    int end_status_ = -1;  // the exit status of a run ended early, or -1
    int output_error_ = 0; // errno of the write that failed
    bool redraw_ = true;
    uint64_t texts_built_ = 0;
    terminal_size size_;
    std::string frame_;
    std::string last_text_;
};
