#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

// What a file the player hands the game may hold beyond plain JSON.
struct JsonRules {
  int deepest = 8;  // lists and objects inside each other
  // Objects in the outer list; the reading stops at the first one more, before it is held.
  std::size_t mostItems = std::numeric_limits<std::size_t>::max();
};

// Why a text was refused. Inside an object of the outer list, `item` counts it from 1 and
// `reason` follows it ("item 3: the key \"pos\" appears twice"); otherwise `item` is 0 and
// `reason` follows the file's name ("... is not valid JSON (...)").
struct JsonFault {
  std::size_t item = 0;
  std::string reason;
};

// Reads `text` as one JSON document into `out`, refusing what a lenient reader would let pass
// unsaid: a NUL byte (the reader would stop there and ignore the rest), a key twice in one
// object (the last would win), nesting deeper than the rules (checked as it is read, so a file
// of brackets stops at once) and more items than the rules allow.
std::optional<JsonFault> ReadJson(std::string_view text, const JsonRules& rules,
                                  nlohmann::json& out);

}  // namespace sr
