// The web front end: a frame on the canvas when the screen changed, keys from the page.
#include "platform/front_ends/web/front_end.h"

#include <string>

#include "platform/emulated/picture.h"
#include "platform/emulated/screen_text.h"
#include "platform/front_ends/web/page.h"
#include "platform/keys/key_decoder.h"

void web_front_end::type(std::string_view text) {
    queue(keys_of_bytes(text));
}

void web_front_end::at_wait(const pc_machine& pc, bool changed, bool) {
    if (!changed)
        return;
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
    std::string text = screen_text(pc);
    page_show_text(text.data(), text.size());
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
