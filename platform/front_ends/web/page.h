// What the program asks of its web page (page.js answers): show a picture and the text
// cells, wait for a key or a time, say that the program has ended.
#pragma once

#include <stddef.h>
#include <stdint.h>

extern "C" {
// Puts `width` × `height` RGBA pixels on the canvas.
void page_show_picture(const uint8_t* rgba, int width, int height);
// Puts the screen's text (UTF-8 rows, each ending in '\n') in the live region.
void page_show_text(const char* text, size_t length);
// Yields to the browser until a key comes or `timeout_ms` passes (-1: until a key comes).
void page_wait(int timeout_ms);
// The program has ended with `status`, having written `output` (UTF-8) to standard output.
void page_ended(int status, const char* output, size_t length);
}
