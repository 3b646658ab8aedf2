#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sr {

// Most characters of a name or a value an error line shows: a path of a few folders fits,
// a file's worth of garbage does not.
inline constexpr std::size_t kMostShown = 160;

// `text` made safe for one line on a terminal: control characters, the C1 controls and bytes
// that are not UTF-8 become escapes (\n, \t, \x1b, ...), and past `most` characters the
// middle is cut to "...", so both the start of a path and its file name still show.
std::string Printable(std::string_view text, std::size_t most = kMostShown);

// Printable(text) in double quotes, for naming a file or a value in an error line.
std::string Quoted(std::string_view text, std::size_t most = kMostShown);

}  // namespace sr
