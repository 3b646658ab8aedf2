#pragma once

#include <string>
#include <string_view>

namespace sr {

// What a key of the store holds, for readers that check a stored value before they trust it.
enum class StoredKind { kAbsent, kNothing, kInteger, kReal, kText };

// The persistent key/value store of ints, floats and strings that outlives a run.
// Absent keys read as 0, 0.0 and the empty string. Every set is written through at once.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual StoredKind KindOf(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // The game is closing: saves what still waits, waiting a little for another program to let
  // go of the file. Empty when every set the store promised to keep is kept, else one sentence
  // saying what is lost.
  virtual std::string SaveBeforeExit() = 0;
};

}  // namespace sr
