/*
 * Replays pointer events written as JSON lines. Load reads the file and hands its text to Parse,
 * which checks each line and orders the events by frame. Poll then walks them with next_, feeding
 * Input whatever is due, so an event is delivered at most once per parse.
 */
#include "platform/core/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/input_file.h"

namespace sr {

namespace {

constexpr std::size_t kMostInputFileBytes = 64 * 1024 * 1024;  // hours of recorded play
constexpr double kMostPixels = 1'000'000;  // beyond any screen, in either direction

bool Pixels(const nlohmann::json& value) {
  return value.is_number() && std::fabs(value.get<double>()) <= kMostPixels;
}

}  // namespace

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::string text;
  error = ReadInputFile(path, kMostInputFileBytes, "The input file", text);
  return error.empty() && Parse(text, path, error);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& origin, std::string& error) {
  // Filled apart from events_, so a bad line leaves the earlier script and its position untouched.
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Blank lines are skipped but still counted, so the line numbers in errors match the text.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto fail = [&](const std::string& why) {
      error = origin + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    // With exceptions off, malformed text comes back as a discarded value.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    const auto frame = json.find("frame");
    const auto pointer = json.find("pointer");
    const auto x = json.find("x");
    const auto y = json.find("y");
    if (frame == json.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1)
      return fail("\"frame\" must be a whole number from 1");
    if (pointer == json.end() || !pointer->is_string())
      return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    if (x == json.end() || y == json.end() || !Pixels(*x) || !Pixels(*y))
      return fail("\"x\" and \"y\" must be numbers of pixels from -1000000 to 1000000");
    const std::string kind = pointer->get<std::string>();
    // Starts as a move, so the last branch below only has to refuse unknown kinds.
    Event event{frame->get<std::int64_t>(), Kind::Move, {x->get<float>(), y->get<float>()}};
    if (kind == "down") event.kind = Kind::Down;
    else if (kind == "up") event.kind = Kind::Up;
    else if (kind != "move") return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    events.push_back(event);
  }
  // Stable, so a down and an up in the same frame keep their order in the text.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  next_ = 0;
  return true;
}

void ScriptedInput::Poll(std::int64_t frame, Input& input) {
  // Also catches up on frames that were passed over: with events at 3 and 5, a first Poll at 5
  // delivers both.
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
