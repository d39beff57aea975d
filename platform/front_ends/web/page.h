// What the program asks of its web page (page.js answers): what to start, show a picture and
// the screen's text, wait for a key or a time, say how far a script has come and that the
// program has ended.
#pragma once

#include <stddef.h>
#include <stdint.h>

extern "C" {
// The page's address fragment (UTF-8), in memory of malloc's that the caller frees.
char* page_fragment();
// Whether this start types the fragment's keys (a new start from the page's button does not).
int page_with_keys();
// The fragment names the PC `adapter` (in lower case; vga where it names none that exists).
void page_named(const char* adapter);
// Puts `width` × `height` RGBA pixels on the canvas.
void page_show_picture(const uint8_t* rgba, int width, int height);
// Puts the screen's text (UTF-8 rows, each ending in '\n') in the live region.
void page_show_text(const char* text, size_t length);
// Tells what the screen shows selected by colour alone (UTF-8; empty: nothing).
void page_show_selected(const char* text, size_t length);
// Yields to the browser until a key comes or `timeout_ms` passes (-1: until a key comes).
void page_wait(int timeout_ms);
// Gives the browser its turn (input, drawing) in the middle of a script of keys.
void page_yield();
// `done` of the `total` keys of the address's script are typed.
void page_show_progress(size_t done, size_t total);
// The program has ended with `status`, having written `output` (UTF-8) to standard output.
void page_ended(int status, const char* output, size_t length);
}
