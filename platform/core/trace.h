#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace sr {

// One field of a trace event.
struct TraceField {
  using Value =
      std::variant<std::int64_t, double, float, std::string_view, bool, std::span<const std::string>>;
  std::string_view key;
  Value value;

  TraceField(std::string_view k, int v) : key(k), value(static_cast<std::int64_t>(v)) {}
  TraceField(std::string_view k, std::int64_t v) : key(k), value(v) {}
  TraceField(std::string_view k, double v) : key(k), value(v) {}
  TraceField(std::string_view k, float v) : key(k), value(v) {}
  TraceField(std::string_view k, bool v) : key(k), value(v) {}
  TraceField(std::string_view k, std::string_view v) : key(k), value(v) {}
  TraceField(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
  TraceField(std::string_view k, const std::string& v) : key(k), value(std::string_view(v)) {}
  // A list of strings, written as a JSON array.
  TraceField(std::string_view k, std::span<const std::string> v) : key(k), value(v) {}
};

// Writes what happened, one JSON object per line: {"frame":N,"time":T,"event":"...",...}.
// Numbers are printed in their shortest exact form, so equal runs give equal bytes.
class Trace {
 public:
  using Clock = std::function<std::pair<std::int64_t, double>()>;

  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens the file for writing, as an output of the game may be (platform/core/output_file.h);
  // false, with the reason in `error`, when it cannot be.
  bool Open(const std::string& path, std::string& error);
  // Empty while every line has reached the file; else the first failure, in one sentence. The
  // trace writes no more after one.
  const std::string& writeError() const { return writeError_; }
  // Tests collect lines in memory instead of a file.
  void CaptureTo(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  bool enabled() const { return file_ != nullptr || static_cast<bool>(sink_); }

  void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});

 private:
  void AppendJsonList(std::span<const std::string> items);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string writeError_;
  std::function<void(const std::string&)> sink_;
  Clock clock_;
  std::string line_;
};

// Appends `text` as a JSON string literal.
void AppendJsonString(std::string& out, std::string_view text);
// Appends the shortest decimal form that reads back as the same double.
void AppendJsonNumber(std::string& out, double value);
// The shortest form that reads back as the same float: 0.35f prints as 0.35.
void AppendJsonNumber(std::string& out, float value);

}  // namespace sr
