/*
 * Wraps another settings store behind the same interface. Reads and the save before exit are
 * forwarded inline and return the wrapped store's own answer; the setters are only declared here,
 * so a forward declaration of the trace is enough.
 */
#pragma once

#include <memory>

#include "platform/store/settings_store.h"

namespace sr {

class Trace;

// Passes every call to the real store and writes each set to the trace as a `setting` event.
class TracedSettingsStore final : public SettingsStore {
 public:
  // `store` must not be empty, as the reads dereference it unchecked; `trace` is kept by reference
  // and must outlive this object.
  TracedSettingsStore(std::unique_ptr<SettingsStore> store, Trace& trace)
      : store_(std::move(store)), trace_(trace) {}

  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  StoredKind KindOf(std::string_view key) const override { return store_->KindOf(key); }
  int GetInt(std::string_view key) const override { return store_->GetInt(key); }
  float GetFloat(std::string_view key) const override { return store_->GetFloat(key); }
  std::string GetString(std::string_view key) const override { return store_->GetString(key); }
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string SaveBeforeExit() override { return store_->SaveBeforeExit(); }

 private:
  std::unique_ptr<SettingsStore> store_;
  Trace& trace_;
};

}  // namespace sr
