// The graphics query's replies read as they come, and pictures as sixel and kitty images.
#include "platform/front_ends/terminal/graphics_protocol.h"

#include <stdint.h>
#include <zlib.h>

#include <map>
#include <vector>

namespace {

// What the bytes from `at` are: one of the replies to the query (its length in `end`), the
// start of one that has not all come yet, or not a reply (typed input).
enum class reply_match : uint8_t { reply, incomplete, none };

// No reply runs longer than this.
constexpr size_t longest_reply = 512;

// Also true when `b` ends before `start` does, so a beginning that is cut short still counts; a
// false result means a byte really differs.
bool prefix_of(const std::string& b, size_t at, const char* start) {
    for (size_t i = 0; start[i] != 0; ++i) {
        if (at + i >= b.size())
            return true;
        if (b[at + i] != start[i])
            return false;
    }
    return true;
}

// A kitty graphics reply, ESC _ G ... ESC \: says OK for image 31 or not.
reply_match match_kitty(const std::string& b, size_t at, graphics_support& s, size_t& end) {
    size_t close = b.find("\x1b\\", at + 3);
    // Without its terminator the reply is waited for only while fewer than 512 bytes have come;
    // past that it counts as typed, so a stray introducer cannot hold back input without limit.
    if (close == std::string::npos)
        return b.size() - at < longest_reply ? reply_match::incomplete : reply_match::none;
    if (close - at > longest_reply)
        return reply_match::none;
    std::string body = b.substr(at + 3, close - at - 3);
    // A reply that does not say OK is still consumed as a reply; it only leaves `kitty` as it was.
    s.kitty = s.kitty ||
              (body.find("i=31") != std::string::npos && body.find(";OK") != std::string::npos);
    end = close + 2;
    return reply_match::reply;
}

// A control sequence from the terminal: the device attributes, ESC [ ? P ; ... c, or the cell
// size, ESC [ 6 ; HEIGHT ; WIDTH t. Others (the keys' own, such as ESC [ 6 ; 5 ~) are typed.
reply_match match_sequence(const std::string& b, size_t at, graphics_support& s, size_t& end) {
    size_t i = at + 2;
    bool attributes = i < b.size() && b[i] == '?';
    if (attributes)
        ++i;
    int parameters[16];
    int count = 0, value = 0;
    bool digits = false;
    for (; i < b.size(); ++i) {
        char c = b[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            // Tested after each digit, so `value` is at most 100000 before the next multiplication
            // and cannot overflow an int however many digits come.
            if (value > 100000)
                return reply_match::none;
            continue;
        }
        // A semicolon (0x3B) lies below the range of final bytes, 0x40 to 0x7E, so it needs its
        // own exemption here.
        if (c != ';' && (c < 0x40 || c > 0x7E))
            return reply_match::none;
        if (count == 16)
            return reply_match::none;
        // The final byte closes the last parameter just as a semicolon does, and an empty one
        // counts as 0. ESC [ 6 ; 20 ; 10 t thus reaches its t with three parameters: 6, height 20
        // and width 10.
        parameters[count++] = digits ? value : 0;
        value = 0;
        digits = false;
        if (c == ';')
            continue;
        end = i + 1;
        if (attributes && c == 'c') {
            for (int k = 1; k < count; ++k) // the first names the terminal
                s.sixel = s.sixel || parameters[k] == 4;
            s.answered = true;
            return reply_match::reply;
        }
        if (!attributes && c == 't' && count == 3 && parameters[0] == 6) {
            s.cell_height = parameters[1];
            s.cell_width = parameters[2];
            return reply_match::reply;
        }
        return reply_match::none;
    }
    return b.size() - at < longest_reply ? reply_match::incomplete : reply_match::none;
}

// `at` must not lie past the end of `b`, or compare throws. Each matcher relies on its introducer
// having been checked here in full, as it skips those bytes unread.
reply_match match_reply(const std::string& b, size_t at, graphics_support& s, size_t& end) {
    if (b.compare(at, 3, "\x1b_G") == 0)
        return match_kitty(b, at, s, end);
    if (b.compare(at, 2, "\x1b[") == 0)
        return match_sequence(b, at, s, end);
    // Only a cut-off introducer gets this far as incomplete: a lone ESC, or ESC _ without its G.
    // ESC followed by any other byte is typed at once.
    return prefix_of(b, at, "\x1b_G") || prefix_of(b, at, "\x1b[") ? reply_match::incomplete
                                                                   : reply_match::none;
}

// The mask drops the higher bits, so callers can pass a shifted group without trimming it.
char base64_digit(uint32_t v) {
    constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return digits[v & 63];
}

// Three bytes become four digits, with = in place of the digits that have no input. The single
// byte 0x4D gives the digits 19 and 16, so TQ==; no bytes give an empty string.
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

uint32_t rgb_at(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// Each pixel's colour register, and the registers' colours.
void register_pixels(const pc_picture& p, std::vector<uint8_t>& registers,
                     std::vector<uint32_t>& colors) {
    size_t pixels = size_t(p.width) * size_t(p.height);
    registers.resize(pixels);
    // Registers are numbered in the order their colours first appear, so `colors` can be indexed
    // by register.
    std::map<uint32_t, uint8_t> found;
    bool too_many = false;
    for (size_t i = 0; i < pixels && !too_many; ++i) {
        uint32_t c = rgb_at(p, i);
        auto it = found.find(c);
        if (it == found.end()) {
            // Tested before inserting, so the highest register is 255 and still fits a uint8_t;
            // the 257th distinct colour is what switches to the cube.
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
    // Red varies slowest and blue fastest, which puts a colour at r * 36 + g * 6 + b. The index
    // computed for each pixel below depends on this order.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b)
                colors.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t c = rgb_at(p, i);
        // Rounds to the nearest multiple of 51: 25 gives level 0, 26 gives 1 and 255 gives 5. The
        // colour FF8000 has levels 5, 3 and 0, so register 198.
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
    size_t end = 0;
    while (at < bytes.size() && match_reply(bytes, at, s, end) == reply_match::reply) {
        at = end;
        if (s.answered) {
            s.used = end;
            return s;
        }
    }
    // What earlier replies reported is dropped too: without the device attributes the result is a
    // fresh, unanswered one.
    return graphics_support{};
}

void graphics_reply_reader::start(int64_t now_ms) {
    reading_ = true;
    give_up_ms_ = now_ms + patience_ms;
    held_.clear();
    support_ = graphics_support{};
}

void graphics_reply_reader::feed(const uint8_t* bytes, size_t count, int64_t now_ms,
                                 std::string& typed) {
    if (!reading_) {
        typed.append(reinterpret_cast<const char*>(bytes), count);
        return;
    }
    // The wait counts from when bytes began to be held; later pieces of the same sequence do not
    // extend it.
    if (held_.empty())
        held_since_ms_ = now_ms;
    held_.append(reinterpret_cast<const char*>(bytes), count);
    take_replies(now_ms, typed);
}

void graphics_reply_reader::take_replies(int64_t now_ms, std::string& typed) {
    while (!held_.empty()) {
        size_t escape = held_.find('\x1b');
        // With no escape found, `escape` is npos and this appends all that is held; otherwise it
        // appends just the bytes before the escape.
        typed.append(held_, 0, escape);
        if (escape == std::string::npos) {
            held_.clear();
            return;
        }
        held_.erase(0, escape);
        size_t end = 0;
        // Findings go straight into `support_`, so a kitty or cell size reply from one read is
        // still there when the device attributes come in a later one.
        switch (match_reply(held_, 0, support_, end)) {
        case reply_match::incomplete:
            // The bytes stay in `held_` and are matched again from their start when more arrive,
            // or are given up by tick.
            return;
        case reply_match::none:
            // Only the escape itself is given up. The bytes after it are searched again, since a
            // reply may begin among them, and each round removes at least one byte, so the loop
            // ends.
            typed.push_back(held_[0]);
            held_.erase(0, 1);
            break;
        case reply_match::reply:
            held_.erase(0, end);
            held_since_ms_ = now_ms; // what is left came with this reply at the earliest
            if (support_.answered) {
                stop(typed);
                return;
            }
            break;
        }
    }
}

// Leaves `support_` alone, so it can be read afterwards. With `held_` emptied, feed can pass later
// bytes straight through without upsetting their order.
void graphics_reply_reader::stop(std::string& typed) {
    typed += held_;
    held_.clear();
    reading_ = false;
}

void graphics_reply_reader::tick(int64_t now_ms, std::string& typed) {
    if (!reading_)
        return;
    // Comes before the shorter wait, so once the replies are overdue everything held goes out at
    // once. `answered` is then still false, even if a kitty reply had come.
    if (now_ms >= give_up_ms_) {
        stop(typed);
        return;
    }
    if (!held_.empty() && now_ms >= held_since_ms_ + held_ms) {
        // What waited is typed after all; what follows it may still be a reply.
        typed.push_back(held_[0]);
        held_.erase(0, 1);
        // Set before matching again, so that another possible reply behind the released byte gets
        // its own full wait.
        held_since_ms_ = now_ms;
        take_replies(now_ms, typed);
    }
}

void graphics_reply_reader::finish(std::string& typed) {
    if (reading_)
        stop(typed);
}

// The earlier of the two times tick tests, and tick accepts equality, so a call at exactly this
// time does act.
int64_t graphics_reply_reader::deadline() const {
    if (!reading_)
        return -1;
    int64_t held = held_since_ms_ + held_ms;
    return !held_.empty() && held < give_up_ms_ ? held : give_up_ms_;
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
            // Rounds to a whole percent: 255 becomes 100 and 51 becomes 20.
            out += std::to_string((((colors[i] >> shift) & 0xFF) * 100 + 127) / 255);
        }
    }
    std::vector<uint8_t> bits(size_t(p.width));
    for (int top = 0; top < p.height; top += 6) {
        // Marks the registers that occur in this band, so the pass over the columns is made only
        // for those and not for up to 256 each time.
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
                // Row k of the band sets bit k, the top row being the lowest. The last band may
                // have fewer than six rows, and the missing ones stay unset.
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
                // Adding 63 makes the six bits a printable character, from ? for none to ~ for
                // all. The first and third rows lit give 5, which is D.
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
    // Compressed, a plain screen of 900 KB of pixels is a few kilobytes.
    uLongf packed_size = compressBound(uLong(p.rgb.size()));
    // compressBound gives the worst case, so the buffer is large enough; compress2 then lowers
    // `packed_size` to the length actually written.
    std::vector<uint8_t> packed(packed_size);
    bool compressed =
        compress2(packed.data(), &packed_size, p.rgb.data(), uLong(p.rgb.size()), 6) == Z_OK;
    // If compression fails the raw pixels are sent instead, and the header below then leaves out
    // o=z to match.
    std::string data =
        compressed ? base64(packed.data(), packed_size) : base64(p.rgb.data(), p.rgb.size());
    // A multiple of four, so each chunk but the last holds whole base64 groups, as the protocol
    // requires.
    constexpr size_t chunk = 4096;
    std::string out;
    for (size_t at = 0; at < data.size() || at == 0; at += chunk) {
        // 10000 characters go out as 4096, 4096 and 1808, marked m=1, m=1 and m=0.
        bool more = at + chunk < data.size();
        out += "\x1b_G";
        // The picture's keys go with the first chunk only; those after it carry just the m key and
        // data.
        if (at == 0) {
            out += compressed ? "a=T,f=24,o=z,q=2,C=1,s=" : "a=T,f=24,q=2,C=1,s=";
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
