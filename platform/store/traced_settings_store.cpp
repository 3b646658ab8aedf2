/*
 * Each setter calls the wrapped store first and then emits the key and value it was given, so an
 * event shows what was asked for, not that it was saved.
 */
#include "platform/store/traced_settings_store.h"

#include "platform/core/trace.h"

namespace sr {

void TracedSettingsStore::SetInt(std::string_view key, int value) {
  store_->SetInt(key, value);
  trace_.Emit("setting", {{"key", key}, {"value", value}});
}

void TracedSettingsStore::SetFloat(std::string_view key, float value) {
  store_->SetFloat(key, value);
  trace_.Emit("setting", {{"key", key}, {"value", value}});
}

void TracedSettingsStore::SetString(std::string_view key, std::string_view value) {
  store_->SetString(key, value);
  trace_.Emit("setting", {{"key", key}, {"value", value}});
}

}  // namespace sr
