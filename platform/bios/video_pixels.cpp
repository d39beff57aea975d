// Graphics over INT 10h (and the Hercules card's memory): viewport, window, rectangles.
#include "platform/bios/hercules.h"
#include "platform/bios/int10.h"
#include "platform/bios/planar.h"
#include "platform/bios/screen.h"
#include "platform/video.h"

void write_screen_pixel(int16_t x, int16_t y, uint8_t color) {
    // The cell's entry has to go when a pixel changes, or show_character would find its old
    // character still noted there and skip drawing it.
    forget_text_cells_at(x, y);
    // The Hercules card's pixels are only on or off, so colours 1, 2 and 3 all light the pixel.
    if (hercules_graphics())
        hercules_pixel(x, y, color != 0);
    else
        int10::write_pixel(x, y, color);
}

int16_t set_color(int16_t index) {
    return screen.set_drawing_color(index);
}

void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    screen.set_viewport(x1, y1, x2, y2);
}

int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    return screen.set_window(invert, wx1, wy1, wx2, wy2);
}

window_point move_to(double wx, double wy) {
    return screen.move_to(wx, wy);
}

// The screen state works out the rectangle's runs and hands each to the function below, which
// writes it in the way the mode in force needs.
int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2) {
    // Pixels may land in any cell: all are forgotten at once, not pixel by pixel.
    forget_text_cells();
    bool hercules = hercules_graphics(), planar = planar_graphics(), begun = false;
    int16_t drawn = screen.draw_rectangle(control, wx1, wy1, wx2, wy2,
                                          [&](int16_t y, int16_t from, int16_t to, uint8_t color) {
                                              if (hercules) {
                                                  hercules_run(y, from, to, color != 0);
                                              } else if (planar) {
                                                  // The colour is known only once a run arrives. Later
                                                  // runs pass none on, so this relies on one colour
                                                  // for the whole rectangle.
                                                  if (!begun)
                                                      begin_planar_runs(color);
                                                  begun = true;
                                                  write_planar_run(y, from, to);
                                              } else {
                                                  // Both ends belong to the run: from 10 to 12 makes
                                                  // three BIOS calls.
                                                  for (int16_t x = from; x <= to; ++x)
                                                      int10::write_pixel(x, y, color);
                                              }
                                          });
    // Without a run nothing was begun, so there is nothing to end.
    if (begun)
        end_planar_runs();
    return drawn;
}
