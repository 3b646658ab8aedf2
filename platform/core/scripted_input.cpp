#include "platform/core/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sr {

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the input file " + path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& origin, std::string& error) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto fail = [&](const std::string& why) {
      error = origin + ":" + std::to_string(number) + ": " + why;
      return false;
    };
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
    if (x == json.end() || !x->is_number() || y == json.end() || !y->is_number() ||
        !std::isfinite(x->get<double>()) || !std::isfinite(y->get<double>()))
      return fail("\"x\" and \"y\" must be finite numbers of pixels");
    const std::string kind = pointer->get<std::string>();
    Event event{frame->get<std::int64_t>(), Kind::Move, {x->get<float>(), y->get<float>()}};
    if (kind == "down") event.kind = Kind::Down;
    else if (kind == "up") event.kind = Kind::Up;
    else if (kind != "move") return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  next_ = 0;
  return true;
}

void ScriptedInput::Poll(std::int64_t frame, Input& input) {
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
