// The page's side of page.h, as calls into the page script's `page` object.
#include "platform/front_ends/web/page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, page_show_picture, (const uint8_t* rgba, int width, int height), {
    Module.page.show_picture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, page_show_text, (const char* text, size_t length), {
    Module.page.show_text(UTF8ToString(text, length));
});

EM_JS(void, page_wait, (int timeout_ms), {
    return Asyncify.handleSleep(function(wake_up) {
        if (Module.page.stopped)
            return; // a newer start has the page: this one sleeps for good
        var done = false;
        var timer = 0;
        function resume() {
            if (done)
                return;
            done = true;
            clearTimeout(timer);
            Module.wake = null;
            wake_up();
        }
        Module.wake = resume;
        if (timeout_ms >= 0)
            timer = setTimeout(resume, timeout_ms);
        Module.page.waiting(timeout_ms < 0 ? "waiting" : "polling");
    });
});

EM_JS(void, page_ended, (int status, const char* output, size_t length), {
    Module.page.ended(status, UTF8ToString(output, length));
});
// clang-format on
