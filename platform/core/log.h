#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace sr {

class Trace;

// The debug log: the game's few debug lines, and the engine's warnings and errors.
class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}

  // A debug line of the game: to stderr when echo is on, to the trace, and to the capture.
  void Debug(std::string_view text);
  // Something went wrong but the run goes on: always to stderr, and to the capture.
  void Warning(std::string_view text);
  // A warning said at most once a run: the same sentence again says nothing, so a reader that
  // meets a bad value every frame does not flood the log.
  void WarningOnce(std::string_view text);

  void SetEcho(bool echo) { echo_ = echo; }
  // Tests read every line here; warnings are prefixed "warning: ".
  void CaptureTo(std::function<void(const std::string&)> sink) { capture_ = std::move(sink); }

 private:
  Trace& trace_;
  bool echo_ = false;
  std::function<void(const std::string&)> capture_;
  std::set<std::string, std::less<>> saidOnce_;
};

}  // namespace sr
