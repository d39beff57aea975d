// PNG through libpng's simplified interface.
#include "platform/front_ends/numshot/png_file.h"

#include <errno.h>
#include <fcntl.h>
#include <png.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace {

// Red goes in the high bits, so bytes FF 80 00 give 0xFF8000 and the top byte of a key stays zero.
uint32_t rgb_key(const uint8_t* p) {
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

// The picture as colour-map indexes when it has at most 256 colours.
bool map_colors(const pc_picture& picture, std::vector<uint8_t>& indexes,
                std::vector<uint8_t>& colormap) {
    std::map<uint32_t, uint8_t> seen;
    size_t pixels = picture.rgb.size() / 3;
    indexes.resize(pixels);
    // No pixel's key reaches this value, so the first pixel goes to the map and gets its entry.
    uint32_t last_key = 0xFFFFFFFF;
    uint8_t last_index = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgb[i * 3];
        uint32_t key = rgb_key(p);
        // A run of equal pixels reuses the last index and skips the map lookup.
        if (key != last_key) {
            auto found = seen.find(key);
            if (found == seen.end()) {
                // The 257th distinct colour has no index left in a byte. `indexes` and `colormap`
                // stay partly filled then, and write_png goes on from the RGB bytes instead.
                if (seen.size() == 256)
                    return false;
                // The size before the insertion is the new index: the first colour gets 0, the
                // 256th gets 255. The colour map grows in the same step, so index i has its colour
                // at bytes 3i to 3i + 2.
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

// The PNG bytes of `image` over `pixels`, or libpng's reason for not making them.
std::string encode(png_image& image, const void* pixels, const void* colormap,
                   std::vector<uint8_t>& bytes) {
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out how many bytes the PNG takes; the second call writes
    // them.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap) == 0)
        return image.message;
    bytes.resize(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap) == 0)
        return image.message;
    // The second call leaves in `size` the bytes it really wrote.
    bytes.resize(size);
    return {};
}

// Writes `bytes` to `path`, or says why not as the system does (strerror); a regular file left
// half written is removed.
std::string write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return strerror(errno);
    int error = 0;
    // One write may take only part of the bytes, so the loop goes on from `done`; a write
    // interrupted by a signal is tried again.
    for (size_t done = 0; done < bytes.size() && error == 0;) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    // Asked while the descriptor is open, so that a failure later removes no device or pipe given
    // as the path.
    struct stat info;
    bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Closing can report a write that failed late; an earlier error takes precedence.
    if (close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        return {};
    if (regular)
        unlink(path.c_str());
    // The saved number, since unlink may have changed errno.
    return strerror(error);
}

} // namespace

std::string write_png(const pc_picture& picture, const std::string& path) {
    // libpng gets only a pointer and the dimensions, so a shorter buffer would be read past its
    // end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != size_t(picture.width) * size_t(picture.height) * 3)
        return "the picture is empty";
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    std::vector<uint8_t> indexes, colormap, bytes;
    std::string error;
    if (map_colors(picture, indexes, colormap)) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        // Counted in colours, not bytes: 6 bytes are 2 entries.
        image.colormap_entries = png_uint_32(colormap.size() / 3);
        error = encode(image, indexes.data(), colormap.data(), bytes);
    } else {
        image.format = PNG_FORMAT_RGB;
        error = encode(image, picture.rgb.data(), nullptr, bytes);
    }
    if (!error.empty())
        return error;
    return write_file(path, bytes);
}

std::string read_png(const std::string& path, pc_picture& picture) {
    // Emptied first, so each failure below leaves it empty.
    picture = pc_picture{};
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return image.message;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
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
