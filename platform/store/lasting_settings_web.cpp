/*
 * Wraps another settings store so that each write is followed by a request to the page to copy its
 * files to IndexedDB. Reads pass straight through to the wrapped store. Setters write there first
 * and call PersistFiles second, since a copy requested before the write could miss the new value.
 */
#include "platform/store/lasting_settings.h"

#include <emscripten.h>

namespace sr {

namespace {

// The page mounts IndexedDB under SDL's preferences folder and offers Module.persistFiles,
// which copies the in-memory files there (one copy at a time, the latest write last).
void PersistFiles() {
  // The test lets a page without this hook run on; the set itself still reaches the wrapped store.
  EM_ASM({
    if (Module.persistFiles) Module.persistFiles();
  });
}

class BrowserSettingsStore final : public SettingsStore {
 public:
  explicit BrowserSettingsStore(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  StoredKind KindOf(std::string_view key) const override { return store_->KindOf(key); }
  int GetInt(std::string_view key) const override { return store_->GetInt(key); }
  float GetFloat(std::string_view key) const override { return store_->GetFloat(key); }
  std::string GetString(std::string_view key) const override { return store_->GetString(key); }
  void SetInt(std::string_view key, int value) override {
    store_->SetInt(key, value);
    PersistFiles();
  }
  void SetFloat(std::string_view key, float value) override {
    store_->SetFloat(key, value);
    PersistFiles();
  }
  void SetString(std::string_view key, std::string_view value) override {
    store_->SetString(key, value);
    PersistFiles();
  }
  // The result is held in `lost` so that the copy is requested after the wrapped store's save,
  // whatever that save returned.
  std::string SaveBeforeExit() override {
    std::string lost = store_->SaveBeforeExit();
    PersistFiles();
    return lost;
  }

 private:
  // Must not be null: every method calls through it unchecked.
  std::unique_ptr<SettingsStore> store_;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeLasting(std::unique_ptr<SettingsStore> store) {
  return std::make_unique<BrowserSettingsStore>(std::move(store));
}

}  // namespace sr
