// Layout files as a player might share them: any bytes must give a layout or one sentence.
#include "fuzz/fuzz_file.h"
#include "game/level/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sr::fuzzing::ScratchFolder scratch("layout");
  const std::string path = scratch.Write("level.json", data, size);
  sr::SpawnData layout;
  const std::string error = sr::ReadLayoutFile(path, 3, layout);
  if (error.empty() && layout.size() > sr::kMostLayoutItems) __builtin_trap();
  if (error.find('\n') != std::string::npos) __builtin_trap();
  // What was read must write out and read back the same.
  if (error.empty() && sr::WriteLayoutFile(path, layout).empty()) {
    sr::SpawnData again;
    if (!sr::ReadLayoutFile(path, 3, again).empty() || again.size() != layout.size()) __builtin_trap();
    for (std::size_t i = 0; i < layout.size(); ++i)
      if (!((*again.items)[i] == (*layout.items)[i])) __builtin_trap();
  }
  return 0;
}
