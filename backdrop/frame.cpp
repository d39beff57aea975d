// The backdrop frame.
#include "backdrop/frame.h"

#include "backdrop/drawing_state.h"

// Spans half_width and half_height either side of the position, so the frame meets the window's
// edges while that is 0, 0.
void draw_backdrop_frame() {
    double across = drawing_state.half_width;
    double down = drawing_state.half_height;
    draw_rectangle(drawing_state.fill_control, drawing_state.pos_x - across,
                   drawing_state.pos_y - down, drawing_state.pos_x + across,
                   drawing_state.pos_y + down);
}
