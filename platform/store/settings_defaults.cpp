#include "platform/store/settings_defaults.h"

namespace sr {

SettingsDefaults::SettingsDefaults(std::unique_ptr<SettingsStore> store,
                                   std::vector<std::pair<std::string, int>> defaults)
    : store_(std::move(store)), defaults_(std::move(defaults)) {}

int SettingsDefaults::GetInt(std::string_view key) const {
  if (!store_->HasKey(key))
    for (const auto& [name, value] : defaults_)
      if (name == key) return value;
  return store_->GetInt(key);
}

}  // namespace sr
