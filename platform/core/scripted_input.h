#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace sr {

// Recorded pointer input, one JSON object a line:
//   {"frame": 12, "pointer": "down", "x": 270, "y": 480}
// "pointer" is "down", "move" or "up"; x and y are pixels from the bottom-left corner.
class ScriptedInput final : public InputSource {
 public:
  // Reads the whole file; false with one sentence naming the file and line in `error`.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& origin, std::string& error);
  void Poll(std::int64_t frame, Input& input) override;
  std::size_t size() const { return events_.size(); }

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    std::int64_t frame;
    Kind kind;
    Vec2 position;
  };
  std::vector<Event> events_;
  std::size_t next_ = 0;
};

}  // namespace sr
