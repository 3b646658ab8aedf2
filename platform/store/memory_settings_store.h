#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"
#include "platform/store/settings_value.h"

namespace sr {

// Settings that last only until the store is gone: for tests, and the fallback when nothing can
// be saved. Same reading rules as SqliteSettingsStore:
// - an absent key reads as 0, 0.0 and "";
// - an int read as float converts, a float read as int truncates toward zero (clamped to the
//   int range, NaN gives 0);
// - any other mismatch (a string read as a number, a number read as a string) gives the default;
//   "007" stays the string "007" and 1.0f stays a float;
// - a NaN float reads back as 0.
class MemorySettingsStore : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override;
  StoredKind KindOf(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Nothing here outlives the run, and whoever chose this store has said so.
  std::string SaveBeforeExit() override { return {}; }

  // Takes over a value as another store held it.
  void Set(std::string_view key, SettingsValue value);

 private:
  const SettingsValue* Find(std::string_view key) const;

  std::map<std::string, SettingsValue, std::less<>> values_;
};

}  // namespace sr
