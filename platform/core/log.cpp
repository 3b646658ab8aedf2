/*
 * Sends each line to its outputs as it comes; warnings reach stderr whatever the echo setting, and
 * stay out of the trace.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/trace.h"

namespace sr {

void Log::Debug(std::string_view text) {
  if (echo_)
    std::fprintf(stderr, "stackrun: debug: %.*s\n", static_cast<int>(text.size()), text.data());
  trace_.Emit("log", {{"text", text}});
  if (capture_) capture_(std::string(text));
}

void Log::Warning(std::string_view text) {
  std::fprintf(stderr, "stackrun: warning: %.*s\n", static_cast<int>(text.size()), text.data());
  if (capture_) capture_("warning: " + std::string(text));
}

void Log::WarningOnce(std::string_view text) {
  if (saidOnce_.contains(text)) return;
  // Texts are matched whole, so two warnings that differ in one digit are both said.
  saidOnce_.emplace(text);
  Warning(text);
}

}  // namespace sr
