// Pictures as PNG files, through libpng: written with a colour map when they have at most 256
// colours (as the PC's screens do), read back as RGB.
#pragma once

#include <string>

#include "platform/emulated/picture.h"

// Writes `picture` to `path`. Returns an empty text, or what went wrong: libpng's reason for
// an encoding that fails, the system's (strerror) for a file that cannot be written, which is
// then removed when it is a regular file.
std::string write_png(const pc_picture& picture, const std::string& path);

// Reads the PNG at `path` as 8-bit RGB into `picture`. Returns an empty text, or what went
// wrong (the picture is then empty).
std::string read_png(const std::string& path, pc_picture& picture);
