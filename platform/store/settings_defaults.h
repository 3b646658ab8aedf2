#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/settings_store.h"

namespace sr {

// A store whose absent int keys read as the device's preference (a browser's reduced motion)
// until the player chooses: they read as integers of that value, while HasKey still tells
// whether the player ever chose.
class SettingsDefaults final : public SettingsStore {
 public:
  SettingsDefaults(std::unique_ptr<SettingsStore> store,
                   std::vector<std::pair<std::string, int>> defaults);
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  StoredKind KindOf(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override { return store_->GetString(key); }
  void SetInt(std::string_view key, int value) override { store_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { store_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    store_->SetString(key, value);
  }
  std::string SaveBeforeExit() override { return store_->SaveBeforeExit(); }

 private:
  // The default standing in for `key`, while the store holds nothing there.
  std::optional<int> Standing(std::string_view key) const;

  std::unique_ptr<SettingsStore> store_;
  std::vector<std::pair<std::string, int>> defaults_;
};

}  // namespace sr
