// The tuning file: any bytes give settings or one sentence naming the file.
#include "fuzz/fuzz_file.h"
#include "game/flow/game_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sr::fuzzing::ScratchFolder scratch("tuning");
  const std::string path = scratch.Write("game_settings.json", data, size);
  sr::GameSettings settings;
  const std::string error = sr::LoadGameSettings(path, settings);
  if (error.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
