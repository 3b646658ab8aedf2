#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sr {

// The replacement character that stands in for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code point starting at byte `pos`, moving `pos` past it. A malformed or truncated
// sequence, an overlong form or a surrogate gives kReplacementChar and skips one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
bool IsValidUtf8(std::string_view text);
// Code points in `text`.
std::size_t Utf8Length(std::string_view text);
// Byte offset of code point `index` (the size of `text` when index is past its end).
std::size_t Utf8Offset(std::string_view text, std::size_t index);

}  // namespace sr
