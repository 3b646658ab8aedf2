/*
 * Keeps settings in a map in memory. Typed setters turn their value into a SettingsValue and meet
 * in Set; getters look it up through Find and convert it to the type asked for. An absent key
 * reads as 0 or an empty string, so only HasKey or KindOf tells it from a stored zero.
 */
#include "platform/store/memory_settings_store.h"

namespace sr {

bool MemorySettingsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

StoredKind MemorySettingsStore::KindOf(std::string_view key) const {
  const SettingsValue* value = Find(key);
  return value ? KindOfValue(*value) : StoredKind::kAbsent;
}

int MemorySettingsStore::GetInt(std::string_view key) const {
  const SettingsValue* value = Find(key);
  return value ? ReadAsInt(*value) : 0;
}

float MemorySettingsStore::GetFloat(std::string_view key) const {
  const SettingsValue* value = Find(key);
  return value ? ReadAsFloat(*value) : 0.0f;
}

std::string MemorySettingsStore::GetString(std::string_view key) const {
  const SettingsValue* value = Find(key);
  return value ? ReadAsString(SettingsValue(*value)) : std::string();
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
  Set(key, static_cast<std::int64_t>(value));
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
  Set(key, StoredFloat(value));
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// A later write replaces value and kind together: SetInt then SetString on one key leaves just the
// string.
void MemorySettingsStore::Set(std::string_view key, SettingsValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// Points at the map's own value, so a later Set of that key changes what the pointer sees.
const SettingsValue* MemorySettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace sr
