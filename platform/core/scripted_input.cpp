/*
 * Replays pointer input from a text of one JSON object a line. Parse checks every line and sorts
 * the events by frame; Poll then hands them to the Input as their frames come, moving a cursor
 * that only a new successful Parse sets back. Frames should be polled in rising order, since an
 * event is delivered once.
 */
#include "platform/core/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/input_file.h"
#include "platform/core/printable.h"
#include "platform/core/strict_json.h"

namespace sr {

namespace {

constexpr std::size_t kMostInputFileBytes = 64 * 1024 * 1024;  // hours of recorded play
constexpr double kMostPixels = 1'000'000;  // beyond any screen, in either direction
constexpr std::size_t kLongestLine = 4096;  // a recorded line is about 60 bytes

bool Pixels(const nlohmann::json& value) {
  // The type is tested first, because get throws on a value that is not a number.
  return value.is_number() && std::fabs(value.get<double>()) <= kMostPixels;
}

}  // namespace

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::string text;
  error = ReadInputFile(path, kMostInputFileBytes, "The input file", text);
  return error.empty() && Parse(text, path, error);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& origin, std::string& error) {
  // Gathered apart from events_, so a text with a bad line leaves the script loaded before, and
  // its cursor, as they were.
  std::vector<Event> events;
  std::string_view rest = text;
  // Blank lines are counted too, so the number in an error matches the line in an editor.
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline has end equal to the size; the min keeps the step from passing
    // the end.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Counting \r as blank lets files with Windows line ends have empty lines.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const auto fail = [&](const std::string& why) {
      error = Printable(origin) + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    // Looked at before it is read: one endless line would otherwise take memory many times over.
    if (line.size() > kLongestLine)
      return fail("the line is longer than " + std::to_string(kLongestLine) + " bytes");
    nlohmann::json json;
    if (const auto fault = ReadJson(line, {.deepest = 1}, json))
      return fail(fault->reason.rfind("is not valid JSON", 0) == 0 ? "not a JSON object"
                                                                    : fault->reason);
    if (!json.is_object()) return fail("not a JSON object");
    // An unknown field is an error, so a misspelt name is reported rather than passed over.
    for (const auto& [key, value] : json.items())
      if (key != "frame" && key != "pointer" && key != "x" && key != "y")
        return fail("the field " + Quoted(key) + " is not one of \"frame\", \"pointer\", \"x\", \"y\"");
    const auto frame = json.find("frame");
    const auto pointer = json.find("pointer");
    const auto x = json.find("x");
    const auto y = json.find("y");
    // A number written as 3.0 is refused too: the parser holds it as floating point, not as an
    // integer.
    if (frame == json.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1)
      return fail("\"frame\" must be a whole number from 1");
    if (pointer == json.end() || !pointer->is_string())
      return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    if (x == json.end() || y == json.end() || !Pixels(*x) || !Pixels(*y))
      return fail("\"x\" and \"y\" must be numbers of pixels from -1000000 to 1000000");
    const std::string kind = pointer->get<std::string>();
    // Starts as a move; the kinds below change it, and any word other than the three is refused.
    Event event{frame->get<std::int64_t>(), Kind::Move, {x->get<float>(), y->get<float>()}};
    if (kind == "down") event.kind = Kind::Down;
    else if (kind == "up") event.kind = Kind::Up;
    else if (kind != "move") return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    events.push_back(event);
  }
  // Stable, so events of one frame keep their order in the file: a down followed by an up must not
  // be swapped.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  next_ = 0;
  return true;
}

void ScriptedInput::Poll(std::int64_t frame, Input& input) {
  // Takes everything due up to this frame, not just on it: with events at 3 and 5, a first Poll(5)
  // delivers both, in that order.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const Event& e = events_[next_];
    switch (e.kind) {
      case Kind::Down: input.PointerDown(e.position); break;
      case Kind::Move: input.PointerMove(e.position); break;
      case Kind::Up: input.PointerUp(e.position); break;
    }
  }
}

}  // namespace sr
