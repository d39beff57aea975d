/*
 * Turns bytes from a terminal into a statement of the graphics it supports, and a picture into the
 * bytes that draw it. Replies are read from the front of the buffer: kitty replies are stepped
 * over until the device attributes settle the answer. For sixel, every pixel is first given a
 * register of at most 256, then the picture is written in bands of six rows, one pass for each
 * colour present in the band. For kitty, the RGB bytes go out as base64 cut into chunks. Nothing
 * is kept between calls.
 */
#include "platform/terminal/graphics_protocol.h"

#include <stdint.h>

#include <map>
#include <vector>

namespace {

// The parameters of a device attributes reply, ESC [ ? P ; P ... c, from `at`; `end` is set
// past its final byte. False when the bytes are not (or not yet) such a reply.
bool read_attributes(const std::string& b, size_t at, std::vector<int>& parameters, size_t& end) {
    // The caller keeps `at` inside the string; compare would throw for a position past its end.
    if (b.compare(at, 3, "\x1b[?") != 0)
        return false;
    int value = 0;
    bool digits = false;
    for (size_t i = at + 3; i < b.size(); ++i) {
        char c = b[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            // Stops long before int can overflow: the largest value ever computed is 1000009.
            if (value > 100000)
                return false;
        } else if (c == ';' || c == 'c') {
            // Empty parameters are dropped rather than read as 0, so "1;;4c" gives 1 and 4.
            if (digits)
                parameters.push_back(value);
            value = 0;
            digits = false;
            if (c == 'c') {
                end = i + 1;
                return true;
            }
        } else {
            return false;
        }
    }
    return false;
}

// A kitty graphics reply, ESC _ G ... ESC \, from `at`: whether it says OK for image 31.
bool read_kitty_reply(const std::string& b, size_t at, bool& ok, size_t& end) {
    if (b.compare(at, 3, "\x1b_G") != 0)
        return false;
    size_t close = b.find("\x1b\\", at + 3);
    // No terminator yet, or one too far off to belong to a short reply; either way the caller
    // stops reading here.
    if (close == std::string::npos || close - at > 512)
        return false;
    std::string body = b.substr(at + 3, close - at - 3);
    ok = body.find("i=31") != std::string::npos && body.find(";OK") != std::string::npos;
    end = close + 2;
    return true;
}

char base64_digit(uint32_t v) {
    constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return digits[v & 63];
}

std::string base64(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    // Three bytes make four digits, and missing bytes become '='. The single byte 0x4D gives 19
    // and 16, so "TQ==".
    for (size_t i = 0; i < size; i += 3) {
        uint32_t v = uint32_t(data[i]) << 16;
        if (i + 1 < size)
            v |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size)
            v |= data[i + 2];
        out.push_back(base64_digit(v >> 18));
        out.push_back(base64_digit(v >> 12));
        out.push_back(i + 1 < size ? base64_digit(v >> 6) : '=');
        out.push_back(i + 2 < size ? base64_digit(v) : '=');
    }
    return out;
}

uint32_t rgb_at(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// Each pixel's colour register, and the registers' colours.
void register_pixels(const pc_picture& p, std::vector<uint8_t>& registers,
                     std::vector<uint32_t>& colors) {
    size_t pixels = size_t(p.width) * size_t(p.height);
    registers.resize(pixels);
    std::map<uint32_t, uint8_t> found;
    bool too_many = false;
    for (size_t i = 0; i < pixels && !too_many; ++i) {
        uint32_t c = rgb_at(p, i);
        auto it = found.find(c);
        if (it == found.end()) {
            // Registers are numbered from 0 in order of first appearance. The 257th colour would
            // not fit in a uint8_t, so the exact numbering is dropped and all pixels are done
            // again with the cube.
            if (found.size() == 256) {
                too_many = true;
                break;
            }
            it = found.emplace(c, uint8_t(found.size())).first;
            colors.push_back(c);
        }
        registers[i] = it->second;
    }
    if (!too_many)
        return;
    // A cube of 6 levels a component.
    colors.clear();
    // Blue runs fastest, so a colour's place in the list is r * 36 + g * 6 + b, the number
    // computed for the pixels below. The last is 215.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b)
                colors.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t c = rgb_at(p, i);
        // Rounds to the nearest multiple of 51: 25 gives level 0, 26 gives 1 and 255 gives 5.
        auto level = [](uint32_t v) { return (v + 25) / 51; };
        registers[i] = uint8_t(level(c >> 16) * 36 + level((c >> 8) & 0xFF) * 6 + level(c & 0xFF));
    }
}

// One run of sixel characters: `count` times `c`.
void put_run(std::string& out, char c, int count) {
    // The repeat form takes at least three characters, so it saves nothing for runs of up to
    // three.
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += c;
    } else {
        out.append(size_t(count), c);
    }
}

} // namespace

graphics_support read_graphics_replies(const std::string& bytes) {
    graphics_support s;
    size_t at = 0;
    while (at < bytes.size()) {
        bool ok = false;
        size_t end = 0;
        if (read_kitty_reply(bytes, at, ok, end)) {
            s.kitty = s.kitty || ok;
            at = end;
            continue;
        }
        std::vector<int> parameters;
        if (read_attributes(bytes, at, parameters, end)) {
            // ESC [ ? 62 ; 4 c gives 62 and 4, so sixel is set by the second parameter.
            for (size_t i = 1; i < parameters.size(); ++i) // the first names the terminal
                s.sixel = s.sixel || parameters[i] == 4;
            s.answered = true;
            s.used = end;
            return s;
        }
        break; // something else, or a reply not complete yet
    }
    // Without the device attributes the answer is not final, so a kitty OK already read is
    // withdrawn and `used` stays 0. The caller can pass the same bytes again with more added.
    s.kitty = false;
    s.sixel = false;
    return s;
}

std::string sixel_of(const pc_picture& p) {
    std::vector<uint8_t> registers;
    std::vector<uint32_t> colors;
    register_pixels(p, registers, colors);
    std::string out = "\x1bPq\"1;1;";
    out += std::to_string(p.width);
    out += ';';
    out += std::to_string(p.height);
    for (size_t i = 0; i < colors.size(); ++i) {
        // Colour registers in percent of red, green and blue.
        out += '#';
        out += std::to_string(i);
        out += ";2";
        for (int shift = 16; shift >= 0; shift -= 8) {
            out += ';';
            // Adding 127 rounds to the nearest percent: 255 gives 100 and 128 gives 50.
            out += std::to_string((((colors[i] >> shift) & 0xFF) * 100 + 127) / 255);
        }
    }
    std::vector<uint8_t> bits(size_t(p.width));
    for (int top = 0; top < p.height; top += 6) {
        // Only colours found in this band get a pass; otherwise each band would name all
        // registers, up to 256.
        std::vector<bool> used(colors.size(), false);
        for (int y = top; y < top + 6 && y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                used[registers[size_t(y) * size_t(p.width) + size_t(x)]] = true;
        bool first = true;
        for (size_t color = 0; color < colors.size(); ++color) {
            if (!used[color])
                continue;
            if (!first)
                out += '$'; // back to the band's start, for the next colour
            first = false;
            out += '#';
            out += std::to_string(color);
            for (int x = 0; x < p.width; ++x) {
                uint8_t b = 0;
                // Bit k stands for row top + k, the top row lowest. The last band may be short: at
                // height 200 it starts at 198 and has two rows, and the other bits stay 0.
                for (int k = 0; k < 6 && top + k < p.height; ++k)
                    if (registers[size_t(top + k) * size_t(p.width) + size_t(x)] == color)
                        b = uint8_t(b | 1 << k);
                bits[size_t(x)] = b;
            }
            int last = p.width; // runs of nothing at the end are left out
            while (last > 0 && bits[size_t(last - 1)] == 0)
                --last;
            for (int x = 0; x < last;) {
                int run = 1;
                while (x + run < last && bits[size_t(x + run)] == bits[size_t(x)])
                    ++run;
                // 63 moves the six bits into printable characters: none set gives '?', the top row
                // alone '@', all six '~'.
                put_run(out, char(63 + bits[size_t(x)]), run);
                x += run;
            }
        }
        out += '-'; // the next band of six rows
    }
    out += "\x1b\\";
    return out;
}

std::string kitty_of(const pc_picture& p, int columns, int rows) {
    std::string data = base64(p.rgb.data(), p.rgb.size());
    // A multiple of 4, so no group of base64 digits is split between chunks.
    constexpr size_t chunk = 4096;
    std::string out;
    for (size_t at = 0; at < data.size() || at == 0; at += chunk) {
        // Only the first chunk carries the picture's keys; m=1 says that more follow. 10000 digits
        // go out as 4096, 4096 and 1808, marked 1, 1 and 0.
        bool more = at + chunk < data.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=24,q=2,s=";
            out += std::to_string(p.width);
            out += ",v=";
            out += std::to_string(p.height);
            out += ",c=";
            out += std::to_string(columns);
            out += ",r=";
            out += std::to_string(rows);
            out += ',';
        }
        out += more ? "m=1;" : "m=0;";
        out += data.substr(at, chunk);
        out += "\x1b\\";
        if (data.empty())
            break;
    }
    return out;
}
