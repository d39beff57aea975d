// PNG through libpng's simplified interface.
#include "platform/front_ends/numshot/png_file.h"

#include <png.h>
#include <string.h>

#include <map>
#include <vector>

namespace {

// Converts between pictures and PNG files, reporting success as an empty text. For writing, the
// buffer's size is checked first, then map_colors tries to index the pixels, and a picture with
// too many colours goes out as plain RGB. Colours are compared as packed keys: the bytes 1, 2, 3
// give 0x010203.
uint32_t rgb_key(const uint8_t* p) {
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// The picture as colour-map indexes when it has at most 256 colours.
bool map_colors(const pc_picture& picture, std::vector<uint8_t>& indexes,
                std::vector<uint8_t>& colormap) {
    std::map<uint32_t, uint8_t> seen;
    size_t pixels = picture.rgb.size() / 3;
    indexes.resize(pixels);
    // No 24-bit key equals this, so the first pixel is looked up; after that, runs of one colour
    // skip the map.
    uint32_t last_key = 0xFFFFFFFF;
    uint8_t last_index = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgb[i * 3];
        uint32_t key = rgb_key(p);
        if (key != last_key) {
            auto found = seen.find(key);
            if (found == seen.end()) {
                // A 257th colour gives up here with both vectors partly filled, so they are of use
                // only after true.
                if (seen.size() == 256)
                    return false;
                // The index is the number of colours seen before this one, which is also its place
                // in colormap: the third colour gets 2 and bytes 6 to 8.
                found = seen.emplace(key, uint8_t(seen.size())).first;
                colormap.insert(colormap.end(), p, p + 3);
            }
            last_key = key;
            last_index = found->second;
        }
        indexes[i] = last_index;
    }
    return true;
}

} // namespace

std::string write_png(const pc_picture& picture, const std::string& path) {
    // libpng is given no buffer length, so the size must match exactly: 320 × 200 needs 192000
    // bytes. Widening before multiplying avoids int overflow.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != size_t(picture.width) * size_t(picture.height) * 3)
        return "the picture is empty";
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    std::vector<uint8_t> indexes, colormap;
    int written;
    if (map_colors(picture, indexes, colormap)) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = png_uint_32(colormap.size() / 3);
        // A row stride of 0 tells libpng that the rows are packed without gaps.
        written =
            png_image_write_to_file(&image, path.c_str(), 0, indexes.data(), 0, colormap.data());
    } else {
        image.format = PNG_FORMAT_RGB;
        written = png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr);
    }
    if (written == 0)
        return image.message;
    return {};
}

std::string read_png(const std::string& path, pc_picture& picture) {
    picture = pc_picture{};
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return image.message;
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format, so that must be set first.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        return message;
    }
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgb = std::move(rgb);
    return {};
}
