// numshot's front end (see shot_front_end.h). A screen that changes between polls is still
// being drawn: its picture waits for a poll that finds it as the last one left it, or for the
// next wait for a key, or the end.
#include "platform/front_ends/numshot/shot_front_end.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "platform/emulated/picture.h"
#include "platform/front_ends/numshot/png_file.h"

shot_front_end::shot_front_end(std::string folder, int scale)
    : key_script({}), folder_(std::move(folder)), scale_(scale) {}

void shot_front_end::write_output(const char* text, size_t length) {
    fwrite(text, 1, length, stderr);
}

void shot_front_end::finish() {
    if (unsettled_ && !failure_.happened())
        write_picture();
    unsettled_ = false;
}

void shot_front_end::at_wait(const pc_machine&, bool changed, bool polling) {
    if (polling && changed) {
        unsettled_ = true;
        return;
    }
    if (changed || unsettled_)
        write_picture();
    unsettled_ = false;
}

void shot_front_end::write_picture() {
    char name[32];
    snprintf(name, sizeof(name), "/%03d.png", count_ + 1);
    std::string path = folder_ + name;
    std::string error = write_png(scale_picture(picture(), scale_), path);
    if (!error.empty()) {
        failure_ = {path, error};
        stop();
        return;
    }
    ++count_;
    printf("%s\n", path.c_str());
    fflush(stdout);
}

// The keys queued are used up: the next chunk of the script.
void shot_front_end::await_keys(int) {
    std::vector<pc_key> keys;
    while (keys.empty() && !input_ended_) {
        char chunk[4096];
        ssize_t n = read(STDIN_FILENO, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure_ = {"", std::string("cannot read standard input: ") + strerror(errno)};
            stop();
        }
        if (n <= 0) {
            input_ended_ = true;
            decoder_.finish(keys);
            break;
        }
        // All of a script comes at once: no Escape waits for a timeout.
        for (ssize_t i = 0; i < n; ++i)
            decoder_.feed(uint8_t(chunk[i]), 0, keys);
    }
    queue(keys);
}
