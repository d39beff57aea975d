// The frame behind the translation screen: a one-pixel line along the screen's edges.
#pragma once

// Draws a rectangle of the window's size around the drawing position, with the pen colour and
// the fill control of the drawing state.
void draw_backdrop_frame();
