// The web front end: a frame on the canvas when the screen changed, keys from the page.
#include "platform/front_ends/web/front_end.h"

#include <emscripten.h>

#include <string>

#include "platform/emulated/picture.h"
#include "platform/front_ends/web/page.h"
#include "platform/front_ends/web/screen_lines.h"
#include "platform/keys/key_decoder.h"

void web_front_end::type(std::string_view text) {
    std::vector<pc_key> keys = keys_of_bytes(text);
    script_keys_ = typed() + keys.size();
    queue(keys);
}

void web_front_end::at_wait(const pc_machine& pc, bool changed, bool) {
    unshown_ = unshown_ || changed;
    // While keys are queued, a screen the browser cannot show before the next is not drawn.
    // A key the page just typed starts a batch, and the browser gets its turn only once a
    // batch has run for batch_ms: a single key runs on to its screen, shown in the frame the
    // browser draws next.
    if (has_queued()) {
        double now = emscripten_get_now();
        if (batch_start_ < 0) {
            batch_start_ = now;
            return;
        }
        if (now - batch_start_ < batch_ms)
            return;
        if (unshown_)
            show(pc);
        page_show_progress(typed(), script_keys_);
        page_yield();
        batch_start_ = emscripten_get_now();
        return;
    }
    if (unshown_)
        show(pc);
    if (batch_start_ >= 0)
        page_show_progress(script_keys_, script_keys_);
    batch_start_ = -1;
}

void web_front_end::show(const pc_machine& pc) {
    unshown_ = false;
    pc_picture picture = take_picture(pc);
    size_t pixels = size_t(picture.width) * size_t(picture.height);
    rgba_.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        rgba_[i * 4] = picture.rgb[i * 3];
        rgba_[i * 4 + 1] = picture.rgb[i * 3 + 1];
        rgba_[i * 4 + 2] = picture.rgb[i * 3 + 2];
        rgba_[i * 4 + 3] = 255;
    }
    page_show_picture(rgba_.data(), picture.width, picture.height);
    std::string text = screen_lines(pc);
    page_show_text(text.data(), text.size());
    std::string selected = selected_text(pc);
    page_show_selected(selected.data(), selected.size());
}

void web_front_end::await_keys(int timeout_ms) {
    // Without an end, the wait lasts until the page has a key; a poll gives it its time.
    if (timeout_ms >= 0) {
        page_wait(timeout_ms);
        return;
    }
    while (!has_queued())
        page_wait(-1);
}
