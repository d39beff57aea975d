// numwords in a web browser: the virtual PC named by the page's address, drawn on its canvas.
// The page gives its address fragment (page_fragment; a long script of keys is too large for
// the arguments' stack) and its keyboard events to numwords_press.
#include <emscripten.h>
#include <stdlib.h>

#include <string>

#include "platform/front_ends/web/dom_keys.h"
#include "platform/front_ends/web/fragment.h"
#include "platform/front_ends/web/front_end.h"
#include "platform/front_ends/web/page.h"
#include "shell/program.h"

namespace {

web_front_end* running = nullptr;

// Where the page writes a keyboard event's `code` and `key` (UTF-8, ending in 0) before it
// calls numwords_press. Fixed buffers, since the page calls in while the program sleeps in
// ASYNCIFY's unwound state, where emscripten's ccall would hand back a promise and keep its
// stack space until the program ends.
constexpr int key_text_room = 64;
char pressed_code[key_text_room];
char pressed_key[key_text_room];

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* numwords_pressed_code() {
    return pressed_code;
}

EMSCRIPTEN_KEEPALIVE char* numwords_pressed_key() {
    return pressed_key;
}

EMSCRIPTEN_KEEPALIVE int numwords_key_text_room() {
    return key_text_room;
}

// A keydown event of the page, its code and key written where the two functions above say;
// non-zero when it typed a PC key, so the page keeps the event from the browser.
EMSCRIPTEN_KEEPALIVE int numwords_press(int modifiers) {
    pressed_code[key_text_room - 1] = 0;
    pressed_key[key_text_room - 1] = 0;
    pc_key typed;
    if (running == nullptr || !pc_key_of_dom(pressed_code, pressed_key, modifiers, typed))
        return 0;
    running->press(typed);
    return 1;
}

// Text pasted into the page (UTF-8, `length` bytes, in memory the page owns): its digits
// typed, and a line break (CR, LF or both) as Enter; anything else is left out.
EMSCRIPTEN_KEEPALIVE void numwords_paste(const char* text, size_t length) {
    if (running != nullptr)
        running->type(pasted_keys(std::string_view(text, length)));
}

} // extern "C"

int main() {
    char* fragment = page_fragment();
    web_start start = parse_fragment(fragment, page_with_keys() != 0);
    free(fragment);
    page_named(start.adapter);
    if (!start.error.empty()) {
        page_ended(2, start.error.data(), start.error.size());
        return 2;
    }
    pc_machine pc(start.config);
    web_front_end front_end;
    front_end.type(start.keys);
    start.keys = std::string();
    pc.attach(&front_end);
    attach_pc(&pc);
    running = &front_end;

    int status = numwords_main();

    running = nullptr;
    attach_pc(nullptr);
    page_ended(status, front_end.output().data(), front_end.output().size());
    return status;
}
