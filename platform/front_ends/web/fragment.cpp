// The address fragment of the page.
#include "platform/front_ends/web/fragment.h"

#include "core/text.h"
#include "platform/emulated/adapters.h"

namespace {

std::string adapter_names() {
    std::string names;
    for (const named_pc& pc : named_pcs) {
        if (!names.empty())
            names += ", ";
        names += pc.name;
    }
    return names;
}

} // namespace

// Turns each %XX into one byte and copies the rest as it stands, '+' included: "%41" gives 4 << 4
// | 1 = 65, "A". On failure `out` holds what was decoded up to the bad escape.
bool percent_decode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A digit past the end counts as a bad one, so text ending in "%4" fails instead of being
        // read beyond its end.
        int high = i + 1 < text.size() ? hex_digit_value(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hex_digit_value(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        out += char(high << 4 | low);
        i += 2;
    }
    return true;
}

web_start parse_fragment(std::string_view fragment, bool with_keys) {
    const named_pc* vga = find_named_pc("vga");
    web_start start{vga->config, vga->name, {}, {}};
    // The first fault is told; the parts after it are still read for the PC they name.
    std::string error;
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    // Each pass takes one part up to '&'. When a name comes twice, the last value that decodes
    // (and, for an adapter, is known) wins.
    while (!fragment.empty()) {
        size_t end = fragment.find('&');
        std::string_view part = fragment.substr(0, end);
        fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
        size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view name = part.substr(0, equals);
        // Unknown names are skipped before decoding, so a bad escape in them is no error; the same
        // goes for keys when `with_keys` is false.
        if ((name != "adapter" && name != "keys") || (name == "keys" && !with_keys))
            continue;
        std::string value;
        if (!percent_decode(part.substr(equals + 1), value)) {
            if (error.empty())
                error = "A '%' in \"" + std::string(name) + "\" is not followed by two hex digits.";
            continue;
        }
        if (name == "keys") {
            start.keys = value;
            continue;
        }
        // Upper case is folded only for the lookup; the error message quotes the value as given.
        std::string folded = value;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        const named_pc* pc = find_named_pc(folded);
        if (pc == nullptr) {
            if (error.empty())
                error = "There is no adapter \"" + value + "\"; there are " + adapter_names() + ".";
            continue;
        }
        start.config = pc->config;
        start.adapter = pc->name;
    }
    // Any fault drops the keys and goes back to the VGA configuration, but keeps the name of the
    // last adapter that was found.
    if (!error.empty())
        return web_start{vga->config, start.adapter, {}, error};
    return start;
}
