/*
 * Answers reads of a key the wrapped store lacks from a list of int defaults and leaves the rest
 * to the store, never writing a default into it.
 */
#include "platform/store/settings_defaults.h"

namespace sr {

SettingsDefaults::SettingsDefaults(std::unique_ptr<SettingsStore> store,
                                   std::vector<std::pair<std::string, int>> defaults)
    : store_(std::move(store)), defaults_(std::move(defaults)) {}

std::optional<int> SettingsDefaults::Standing(std::string_view key) const {
  // A key held as kNothing counts as present, so the store's own reading wins over the default.
  if (store_->KindOf(key) != StoredKind::kAbsent) return std::nullopt;
  // If a name is listed twice, the first entry wins.
  for (const auto& [name, value] : defaults_)
    if (name == key) return value;
  return std::nullopt;
}

StoredKind SettingsDefaults::KindOf(std::string_view key) const {
  return Standing(key) ? StoredKind::kInteger : store_->KindOf(key);
}

int SettingsDefaults::GetInt(std::string_view key) const {
  return Standing(key).value_or(store_->GetInt(key));
}

float SettingsDefaults::GetFloat(std::string_view key) const {
  const std::optional<int> standing = Standing(key);
  return standing ? static_cast<float>(*standing) : store_->GetFloat(key);
}

}  // namespace sr
