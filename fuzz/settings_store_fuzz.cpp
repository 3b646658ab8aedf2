// The settings file as any other program or a damaged disk may leave it: the store opens it,
// moves it aside or keeps settings in memory, and reads and writes never fault.
#include "fuzz/fuzz_file.h"
#include "platform/store/settings_store_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sr::fuzzing::ScratchFolder scratch("store");
  scratch.Clear();
  scratch.Write("settings.db", data, size);
  auto store = sr::OpenSettingsStore(scratch.path().string(), [](const std::string& warning) {
    if (warning.find('\n') != std::string::npos) __builtin_trap();
  });
  if (!store) __builtin_trap();
  for (const char* key : {"levelCount", "Sound", "Haptic", "playerName", ""}) {
    (void)store->HasKey(key);
    (void)store->GetInt(key);
    (void)store->GetFloat(key);
    (void)store->GetString(key);
  }
  store->SetInt("levelCount", store->GetInt("levelCount"));
  store->SetString("playerName", "Ada");
  if (store->GetString("playerName") != "Ada") __builtin_trap();
  return 0;
}
