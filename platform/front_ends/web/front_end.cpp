// The web front end: a frame on the canvas when the screen changed, one key per wait.
#include "platform/front_ends/web/front_end.h"

#include "platform/emulated/picture.h"
#include "platform/front_ends/web/page.h"
#include "platform/front_ends/web/screen_lines.h"
#include "platform/keys/key_decoder.h"

void web_front_end::type(std::string_view text) {
    std::vector<pc_key> keys = keys_of_bytes(text);
    pending_.insert(pending_.end(), keys.begin(), keys.end());
}

void web_front_end::show(pc_machine& pc) {
    if (shown_ && pc.screen_version() == shown_version_)
        return;
    shown_ = true;
    shown_version_ = pc.screen_version();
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
}

bool web_front_end::hand_over_key(pc_machine& pc) {
    // One key at a time, so the program shows the screen between keys as it would on a PC.
    if (pending_.empty())
        return false;
    pc.push_key(pending_.front());
    pending_.pop_front();
    return true;
}

bool web_front_end::wait_for_key(pc_machine& pc) {
    show(pc);
    while (pending_.empty())
        page_wait(-1);
    return hand_over_key(pc);
}

bool web_front_end::poll_key(pc_machine& pc) {
    // A program that polls may still be drawing (the information screen writes its lines after
    // its first poll): a waiting key goes in once a poll finds the screen as the last one left it.
    bool changed = !shown_ || pc.screen_version() != shown_version_;
    show(pc);
    if (changed && !pending_.empty() && ++unsettled_polls_ < longest_unsettled)
        return true;
    unsettled_polls_ = 0;
    if (hand_over_key(pc))
        return true;
    page_wait(poll_wait_ms);
    hand_over_key(pc);
    return true;
}

void web_front_end::write_output(const char* text, size_t length) {
    output_.append(text, length);
}
