// The page's side of page.h, as calls into the page script's `page` object.
#include "platform/front_ends/web/page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, page_show_picture, (const uint8_t* rgba, int width, int height), {
    Module.page.show_picture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, page_named, (const char* adapter), {
    Module.page.named(UTF8ToString(adapter));
});

EM_JS(void, page_show_text, (const char* text, size_t length), {
    Module.page.show_text(UTF8ToString(text, length));
});

EM_JS(void, page_show_selected, (const char* text, size_t length), {
    Module.page.show_selected(UTF8ToString(text, length));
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
            try {
                wake_up();
            } catch (error) {
                // The program trapped or aborted on its way from this wait to the next.
                Module.page.crashed(error);
            }
        }
        Module.wake = resume;
        if (timeout_ms >= 0)
            timer = setTimeout(resume, timeout_ms);
        Module.page.waiting(timeout_ms < 0 ? "waiting" : "polling");
    });
});

EM_JS(void, page_yield, (), {
    return Asyncify.handleSleep(function(wake_up) {
        if (Module.page.stopped)
            return;
        // A message comes back at once, where a timer would be held back some milliseconds.
        var channel = new MessageChannel();
        channel.port1.onmessage = function() {
            if (Module.page.stopped)
                return;
            try {
                wake_up();
            } catch (error) {
                Module.page.crashed(error);
            }
        };
        channel.port2.postMessage(0);
    });
});

EM_JS(char*, page_fragment, (), {
    var text = Module.page.fragment;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(int, page_with_keys, (), {
    return Module.page.with_keys ? 1 : 0;
});

EM_JS(void, page_show_progress, (size_t done, size_t total), {
    Module.page.show_progress(done, total);
});

EM_JS(void, page_ended, (int status, const char* output, size_t length), {
    Module.page.ended(status, UTF8ToString(output, length));
});
// clang-format on
