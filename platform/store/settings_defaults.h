#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/settings_store.h"

namespace sr {

// A store whose absent int keys read as the device's preference (a browser's reduced motion)
// until the player chooses: HasKey still tells whether the player ever did.
class SettingsDefaults final : public SettingsStore {
 public:
  SettingsDefaults(std::unique_ptr<SettingsStore> store,
                   std::vector<std::pair<std::string, int>> defaults);
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  int GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override { return store_->GetFloat(key); }
  std::string GetString(std::string_view key) const override { return store_->GetString(key); }
  void SetInt(std::string_view key, int value) override { store_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { store_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    store_->SetString(key, value);
  }

 private:
  std::unique_ptr<SettingsStore> store_;
  std::vector<std::pair<std::string, int>> defaults_;
};

}  // namespace sr
