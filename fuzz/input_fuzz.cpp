// Recorded pointer input: any bytes parse or give one sentence, and replaying what parsed
// moves the pointer without fault.
#include <cmath>
#include <string>

#include "platform/core/input.h"
#include "platform/core/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sr::ScriptedInput script;
  std::string error;
  if (!script.Parse(text, "input.jsonl", error)) return 0;
  sr::Input input;
  input.SetScreenSize({540, 960});
  for (std::int64_t frame = 1; frame <= 64; ++frame) {
    input.BeginFrame();
    script.Poll(frame, input);
    if (!std::isfinite(input.Axis("Mouse X"))) __builtin_trap();
  }
  return 0;
}
