#pragma once

#include <cstddef>
#include <string>

namespace sr {

// Reads a file the player named (a layout, recorded input, the tuning): it must be a regular,
// readable file of at most `maxBytes`. Folders, devices such as /dev/zero and pipes are
// refused, so nothing reads without end. Empty on success with the bytes in `text`; otherwise
// one sentence that starts with `what` ("The layout file") and names the path.
std::string ReadInputFile(const std::string& path, std::size_t maxBytes, const std::string& what,
                          std::string& text);

// The same checks without keeping the bytes, for refusing a bad file before anything starts.
std::string CheckInputFile(const std::string& path, std::size_t maxBytes, const std::string& what);

}  // namespace sr
