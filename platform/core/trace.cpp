/*
 * Builds each event as one JSON line and passes it to an in-memory sink, to a file, or to both.
 * Emit works in a single reused buffer through the string and number helpers, which other code can
 * call on buffers of its own. Emit does nothing until Open has succeeded or a sink is set, and a
 * failed write shuts the file until the next Open.
 */
#include "platform/core/trace.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/number_text.h"
#include "platform/core/output_file.h"
#include "platform/core/printable.h"

namespace sr {

Trace::~Trace() {
  if (file_) std::fclose(file_);
}

bool Trace::Open(const std::string& path, std::string& error) {
  const int fd = OpenOutputFile(path, "trace file", error);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    // Built before close(fd), which could overwrite errno. Once fdopen succeeds the stream owns
    // the descriptor, and fclose releases both.
    error = "Cannot write the trace file " + Quoted(path) + ": " + std::strerror(errno) + ".";
    close(fd);
    return false;
  }
  // Replaced only now that the new file is open, so a failed Open leaves a running trace
  // untouched.
  if (file_) std::fclose(file_);
  file_ = file;
  path_ = path;
  writeError_.clear();
  return true;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

namespace {

template <class Number>
void AppendShortest(std::string& out, Number value) {
  // JSON has no literal for NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += ShortestText(value);
}

}  // namespace

void AppendJsonNumber(std::string& out, double value) { AppendShortest(out, value); }
void AppendJsonNumber(std::string& out, float value) { AppendShortest(out, value); }

void Trace::AppendJsonList(std::span<const std::string> items) {
  line_ += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line_ += ',';
    AppendJsonString(line_, items[i]);
  }
  line_ += ']';
}

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
  if (!enabled()) return;
  const auto [frame, time] = clock_ ? clock_() : std::pair<std::int64_t, double>{0, 0.0};
  line_.clear();
  line_ += "{\"frame\":";
  line_ += std::to_string(frame);
  line_ += ",\"time\":";
  AppendJsonNumber(line_, time);
  line_ += ",\"event\":";
  AppendJsonString(line_, event);
  for (const auto& field : fields) {
    line_ += ',';
    AppendJsonString(line_, field.key);
    line_ += ':';
    std::visit(
        [this](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::int64_t>) line_ += std::to_string(v);
          else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>) AppendJsonNumber(line_, v);
          else if constexpr (std::is_same_v<V, bool>) line_ += v ? "true" : "false";
          else if constexpr (std::is_same_v<V, std::string_view>) AppendJsonString(line_, v);
          else AppendJsonList(v);
        },
        field.value);
  }
  line_ += '}';
  if (sink_) sink_(line_);
  // The sink has had the line without a newline; only the file gets one.
  if (file_) {
    line_ += '\n';
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0) {
      writeError_ = "Cannot write the trace file " + Quoted(path_) + ": " + std::strerror(errno) + ".";
      // Closing here turns enabled() false unless a sink is set, which goes on receiving lines.
      std::fclose(file_);
      file_ = nullptr;
    }
  }
}

}  // namespace sr
