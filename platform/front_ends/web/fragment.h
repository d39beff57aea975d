// The page's address fragment, `#adapter=ega&keys=e1001%0D`: which PC to start and what to
// type on it once the program runs.
#pragma once

#include <string>
#include <string_view>

#include "platform/emulated/pc.h"

struct web_start {
    pc_config config;    // the named PC, VGA when the fragment names none
    const char* adapter; // the name (as named_pcs has it) of the PC the fragment names, vga
                         // where it names none that exists; given with an error too
    std::string keys;    // percent-decoded key text: the bytes a terminal would send
    std::string error;   // what is wrong with the fragment; empty when nothing is
};

// Reads `adapter=NAME` (in any case) and `keys=TEXT` from a fragment (with or without its
// '#'), parts separated by '&'; without `with_keys` the keys are not read at all, so a fault
// of theirs does not stop a start without them. Other parts are left alone; the last of a
// repeated part counts, as the page reads its own parts. An unknown adapter or a malformed
// percent escape gives an error (the first) and the defaults, but for `adapter`.
web_start parse_fragment(std::string_view fragment, bool with_keys = true);

// `text` with each %XX replaced by its byte; false when a '%' is not followed by two hex digits.
bool percent_decode(std::string_view text, std::string& out);
