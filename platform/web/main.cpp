// numwords in a web browser: the virtual PC named by the page's address, drawn on its canvas.
// The page passes its address fragment as the first argument (with --without-keys after it
// to leave out the scripted keys) and its keyboard events to numwords_press.
#include <emscripten.h>
#include <string.h>

#include "platform/web/dom_keys.h"
#include "platform/web/fragment.h"
#include "platform/web/front_end.h"
#include "platform/web/page.h"
#include "shell/program.h"

namespace {

web_front_end* running = nullptr;

} // namespace

// A keydown event of the page; non-zero when it typed a PC key, so the page keeps the event
// from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int numwords_press(const char* code, const char* key,
                                                   int modifiers) {
    pc_key typed;
    if (running == nullptr || !pc_key_of_dom(code, key, modifiers, typed))
        return 0;
    running->press(typed);
    return 1;
}

int main(int argc, char** argv) {
    web_start start = parse_fragment(argc > 1 ? argv[1] : "");
    if (!start.error.empty()) {
        page_ended(2, start.error.data(), start.error.size());
        return 2;
    }
    pc_machine pc(start.config);
    web_front_end front_end;
    if (!(argc > 2 && strcmp(argv[2], "--without-keys") == 0))
        front_end.type(start.keys);
    pc.attach(&front_end);
    attach_pc(&pc);
    running = &front_end;

    int status = numwords_main();

    running = nullptr;
    attach_pc(nullptr);
    page_ended(status, front_end.output().data(), front_end.output().size());
    return status;
}
