// How the library's doors name a text they were given and could not take, in their messages.
#pragma once

#include <string>
#include <string_view>

namespace numwords {

// `text` cut to its first 40 characters, in single quotes, with control bytes and backslashes
// shown as escapes (\x1B, \\), so that nothing in it can act on a terminal.
std::string quoted_name(std::string_view text);

} // namespace numwords
