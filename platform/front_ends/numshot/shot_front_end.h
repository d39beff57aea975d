// numshot's front end: keys read from standard input as a stream, the bytes a terminal sends,
// and a PNG picture of the screen at every wait that shows something new, once it is drawn.
#pragma once

#include <string>

#include "platform/front_ends/numshot/key_script.h"
#include "platform/keys/key_decoder.h"

class shot_front_end : public key_script {
public:
    // Pictures go to FOLDER/001.png, 002.png, ..., each pixel `scale` times as wide and high;
    // each file's name is printed on standard output once it is written.
    shot_front_end(std::string folder, int scale);

    void write_output(const char* text, size_t length) override;

    // The run is over: the last screen's picture, if it still waits.
    void finish();

    // What stopped the run, if anything: the picture that could not be written (its path and
    // the system's reason), or standard input that could not be read (no path).
    struct failure {
        std::string path;
        std::string reason;
        bool happened() const { return !reason.empty(); }
    };
    const failure& failed() const { return failure_; }

private:
    void at_wait(const pc_machine&, bool changed, bool polling) override;
    void write_picture();
    void await_keys(int) override;
    bool input_over() const override { return input_ended_; }

    std::string folder_;
    int scale_;
    int count_ = 0;
    bool unsettled_ = false;
    bool input_ended_ = false;
    key_decoder decoder_;
    failure failure_;
};
