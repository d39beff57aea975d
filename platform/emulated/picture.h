// The emulated PC as a monitor shows it: RGB pixels at the adapter's true resolution.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/emulated/pc.h"

// One picture: `width` × `height` pixels, rows top to bottom, three bytes (red, green, blue,
// 0 to 255) a pixel.
struct pc_picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The screen as it stands: graphics modes from the framebuffer and the palette with the text
// cells drawn over them, text modes at the card's own size with the attribute colours and the
// cursor where it shows.
pc_picture take_picture(const pc_machine& pc);

// The picture `factor` times as wide and as high, each pixel a square of factor × factor.
pc_picture scale_picture(const pc_picture& picture, int factor);

// A picture of width × height black pixels.
pc_picture blank_picture(int width, int height);

// Sets pixel (x, y) to a colour value (0x00BBGGRR, each component 0 to 63) as the DAC shows it.
void put_color_value(pc_picture& picture, int x, int y, int32_t color);
