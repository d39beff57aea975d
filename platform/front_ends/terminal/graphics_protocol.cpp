// The graphics query's replies read as they come, and pictures as sixel and kitty images.
#include "platform/front_ends/terminal/graphics_protocol.h"

#include <stdint.h>
#include <zlib.h>

#include <string.h>

#include <map>
#include <vector>

namespace {

// Masks to the low six bits, so base64 can pass a shifted value with higher bits still set.
char base64_digit(uint32_t v) {
    constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return digits[v & 63];
}

// Packs three bytes into 24 bits and cuts them into four digits. A short tail is filled with zero
// bits and marked with '=': the single byte 0xFF gives v = 0xFF0000, digits 63 and 48, and so
// "/w==". Empty input gives an empty string.
std::string base64(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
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

// `i` counts pixels row by row from the top left. The result is 0xRRGGBB with the top byte zero,
// which lets register_pixels use `c >> 16` as the red component without a mask.
uint32_t rgb_at(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// Each pixel's colour register, and the registers' colours.
void register_pixels(const pc_picture& p, std::vector<uint8_t>& registers,
                     std::vector<uint32_t>& colors) {
    size_t pixels = size_t(p.width) * size_t(p.height);
    registers.resize(pixels);
    // Maps a colour to its index in `colors`. Both grow together, so `colors` must come in empty.
    std::map<uint32_t, uint8_t> found;
    bool too_many = false;
    for (size_t i = 0; i < pixels && !too_many; ++i) {
        uint32_t c = rgb_at(p, i);
        auto it = found.find(c);
        if (it == found.end()) {
            // Checked before a new colour goes in, because a register number is a uint8_t: 256
            // colours fill 0 to 255, and one more would wrap round to 0.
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
    // The nesting order fixes the numbering: red, green and blue levels r, g, b land at r * 36 + g
    // * 6 + b, the index worked out for each pixel below.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b)
                colors.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t c = rgb_at(p, i);
        // Rounds to the nearest multiple of 51: 128 gives 153 / 51 = 3, drawn as 153, and 255
        // gives 5. The highest index is 5 * 36 + 5 * 6 + 5 = 215. The loop starts again from pixel
        // 0, overwriting the registers given out before the colours ran over.
        auto level = [](uint32_t v) { return (v + 25) / 51; };
        registers[i] = uint8_t(level(c >> 16) * 36 + level((c >> 8) & 0xFF) * 6 + level(c & 0xFF));
    }
}

// One run of sixel characters: `count` times `c`.
void put_run(std::string& out, char c, int count) {
    // A repeat takes at least three characters, so it saves space only from four on.
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += c;
    } else {
        out.append(size_t(count), c);
    }
}

} // namespace

bool version_speaks_kitty(const std::string& version) {
    for (const char* name : {"kitty", "Konsole", "WezTerm", "ghostty"})
        if (version.compare(0, strlen(name), name) == 0)
            return true;
    return false;
}

// Forgets what an earlier asking found. The caller has to send the returned bytes, as nothing is
// written here.
std::string graphics_inquiry::start(int64_t now_ms) {
    asking_ = true;
    round_ = 1;
    round_start_ms_ = now_ms;
    give_up_ms_ = now_ms + patience_ms;
    support_ = graphics_support{};
    return first_questions;
}

// Most replies are only noted in support_. The device attributes, asked last in each round, close
// it: they either open round two or end the asking. An empty string means there is nothing to
// send.
std::string graphics_inquiry::take(const terminal_reply& reply, int64_t now_ms, bool pixels_known) {
    using kind = terminal_reply::kind;
    const std::vector<int32_t>& p = reply.parameters;
    switch (reply.what) {
    case kind::version:
        support_.version = reply.text;
        return {};
    case kind::graphics:
        // Only the answer to our own query counts.
        support_.kitty = support_.kitty || (reply.text.find("i=31") != std::string::npos &&
                                            reply.text.find(";OK") != std::string::npos);
        return {};
    case kind::mode_report:
        if (p[1] == 1 || p[1] == 2) {
            if (p[0] == 66)
                support_.keypad_mode = p[1];
            else if (p[0] == 25)
                support_.cursor_mode = p[1];
        }
        return {};
    case kind::graphics_geometry:
        if (p.size() == 4 && p[1] == 0 && p[2] > 0 && p[3] > 0) { // 0: the answer is good
            support_.largest_width = p[2];
            support_.largest_height = p[3];
        }
        return {};
    case kind::cell_pixels:
        // The report gives the height before the width. cell_pixels checks the range later.
        if (p.size() == 3) {
            support_.cell_height = p[1];
            support_.cell_width = p[2];
        }
        return {};
    case kind::device_attributes:
        break;
    default:
        return {};
    }
    // Attributes that arrive after the asking gave up must not open another round.
    if (!asking_)
        return {};
    if (round_ == 1) {
        for (size_t k = 1; k < p.size(); ++k) // the first names the terminal's class
            support_.sixel = support_.sixel || p[k] == 4;
        std::string next;
        // Relies on the version reply having come before the attributes, which is the order
        // first_questions asks in.
        bool kitty = version_speaks_kitty(support_.version);
        if (kitty)
            next += kitty_question;
        if (support_.sixel)
            next += largest_sixel_question;
        if ((kitty || support_.sixel) && !pixels_known)
            next += cell_question;
        if (!next.empty()) {
            round_ = 2;
            round_start_ms_ = now_ms;
            give_up_ms_ = now_ms + patience_ms;
            next += "\x1b[c"; // the device attributes again: the end of the round
            return next;
        }
    }
    support_.answered = true;
    asking_ = false;
    return {};
}

// Only ever moves the deadline later. In a round begun at 0, a byte at 800 moves it from 1000 to
// 1800, while one at 4500 moves it no further than 5000.
void graphics_inquiry::heard(int64_t now_ms) {
    int64_t later = now_ms + patience_ms, last = round_start_ms_ + longest_round_ms;
    later = later < last ? later : last;
    if (asking_ && later > give_up_ms_)
        give_up_ms_ = later;
}

void graphics_inquiry::tick(int64_t now_ms) {
    // Silence in round one leaves `answered` false, and graphics_kind_of then chooses no pictures.
    if (asking_ && now_ms >= give_up_ms_) {
        // A second round that went unanswered still has the first round's answers.
        support_.answered = round_ == 2;
        asking_ = false;
    }
}

// Sixel holds six rows to a character, so the picture goes out in bands of six, each drawn once
// for every colour in it.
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
            // Adding 127 rounds to the nearest percent: 170 gives 17127 / 255 = 67.
            out += std::to_string((((colors[i] >> shift) & 0xFF) * 100 + 127) / 255);
        }
    }
    std::vector<uint8_t> bits(size_t(p.width));
    for (int top = 0; top < p.height; top += 6) {
        // Colours missing from the band are skipped, sparing a pass over its pixels for each.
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
                // The top row is the lowest bit. Rows past the picture's end stay zero in a short
                // last band.
                for (int k = 0; k < 6 && top + k < p.height; ++k)
                    if (registers[size_t(top + k) * size_t(p.width) + size_t(x)] == color)
                        b = uint8_t(b | 1 << k);
                bits[size_t(x)] = b;
            }
            int last = p.width; // runs of nothing at the end are left out
            while (last > 0 && bits[size_t(last - 1)] == 0)
                --last;
            // Empty columns before the last drawn one must still go out, as they move the position
            // along.
            for (int x = 0; x < last;) {
                int run = 1;
                while (x + run < last && bits[size_t(x + run)] == bits[size_t(x)])
                    ++run;
                // Six bits plus 63 make a printable character: '?' for none, '~' for all six, and
                // 'D' (68) for the first and third rows.
                put_run(out, char(63 + bits[size_t(x)]), run);
                x += run;
            }
        }
        out += '-'; // the next band of six rows
    }
    out += "\x1b\\";
    return out;
}

std::string kitty_of(const pc_picture& p, int id, int z) {
    // Compressed, a plain screen of 900 KB of pixels is a few kilobytes.
    uLongf packed_size = compressBound(uLong(p.rgb.size()));
    std::vector<uint8_t> packed(packed_size);
    // compress2 sets packed_size to the length really used, so that, not packed.size(), bounds the
    // data. If it fails, the raw pixels go out and the header leaves out `o=z`.
    bool compressed =
        compress2(packed.data(), &packed_size, p.rgb.data(), uLong(p.rgb.size()), 6) == Z_OK;
    std::string data =
        compressed ? base64(packed.data(), packed_size) : base64(p.rgb.data(), p.rgb.size());
    // A multiple of four, so no group of base64 digits is split between chunks.
    constexpr size_t chunk = 4096;
    std::string out;
    // The test for 0 sends one chunk even when there is no data.
    for (size_t at = 0; at < data.size() || at == 0; at += chunk) {
        bool more = at + chunk < data.size();
        out += "\x1b_G";
        // Only the first chunk describes the image; later ones carry just `m`. With 10000 digits
        // the chunks hold 4096, 4096 and 1808, marked 1, 1 and 0.
        if (at == 0) {
            out += compressed ? "a=T,f=24,o=z,q=2,C=1," : "a=T,f=24,q=2,C=1,";
            // Without an id, `z` is left out too.
            if (id != 0)
                out += "i=" + std::to_string(id) + ",z=" + std::to_string(z) + ",";
            out += "s=";
            out += std::to_string(p.width);
            out += ",v=";
            out += std::to_string(p.height);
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
