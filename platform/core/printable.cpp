#include "platform/core/printable.h"

#include <cstdio>
#include <vector>

namespace sr {
namespace {

// Bytes of the UTF-8 character that starts at `at`, or 0 when none starts there.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char lowest = 0x80, highest = 0xbf;  // of the byte after the lead
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
  else return 0;
  if (lead == 0xe0) lowest = 0xa0;       // no overlong forms
  else if (lead == 0xed) highest = 0x9f;  // no surrogates
  else if (lead == 0xf0) lowest = 0x90;
  else if (lead == 0xf4) highest = 0x8f;  // nothing past U+10FFFF
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < lowest || byte(at + 1) > highest) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
  // U+0080 to U+009F are controls too.
  if (lead == 0xc2 && byte(at + 1) <= 0x9f) return 0;
  return length;
}

// Each character of `text` as it is shown.
std::vector<std::string> Shown(std::string_view text) {
  std::vector<std::string> shown;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::size_t length = CharacterLength(text, at);
    if (length > 1 || (length == 1 && c >= 0x20 && c != 0x7f)) {
      shown.emplace_back(text.substr(at, length));
      at += length;
      continue;
    }
    switch (c) {
      case '\n': shown.emplace_back("\\n"); break;
      case '\r': shown.emplace_back("\\r"); break;
      case '\t': shown.emplace_back("\\t"); break;
      default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        shown.emplace_back(escape);
      }
    }
    ++at;
  }
  return shown;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t most) {
  // Only the ends can show, so a huge text is not taken apart whole: each end keeps bytes
  // enough for `most` characters of four bytes, and a character cut there never shows.
  const std::size_t end = 4 * most + 4;
  std::string_view head = text, tail;
  if (text.size() > 2 * end) {
    head = text.substr(0, end);
    tail = text.substr(text.size() - end);
  }
  std::vector<std::string> shown = Shown(head);
  bool cut = !tail.empty();
  if (cut) {
    const std::vector<std::string> last = Shown(tail);
    shown.insert(shown.end(), last.begin(), last.end());
  }
  std::string out;
  if (shown.size() <= most && !cut) {
    for (const std::string& c : shown) out += c;
    return out;
  }
  const std::size_t front = (most - 3) / 2, back = most - 3 - front;
  for (std::size_t i = 0; i < front; ++i) out += shown[i];
  out += "...";
  for (std::size_t i = shown.size() - back; i < shown.size(); ++i) out += shown[i];
  return out;
}

std::string Quoted(std::string_view text, std::size_t most) {
  std::string quoted = "\"";
  quoted += Printable(text, most);
  quoted += '"';
  return quoted;
}

}  // namespace sr
