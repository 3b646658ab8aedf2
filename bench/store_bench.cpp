/*
 * Times single reads and writes of an integer and a string through the SettingsStore interface,
 * backed by SQLite in a scratch folder. Each benchmark opens its own store before the timed loop,
 * so the opening isn't measured, and gives up with an error if the store is null. The read
 * benchmarks first write their key once, so the lookups have a value to find.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/store/sqlite_settings_store.h"
#include "platform/testing/scratch_folder.h"

namespace {

// A settings file in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    auto opened = sr::SqliteSettingsStore::Open(folder_.File("settings.db"), nullptr);
    store_ = std::move(opened.store);
  }
  sr::SettingsStore* get() { return store_.get(); }

 private:
  // Declared before store_, so it is destroyed after it: the store is gone before the folder is.
  sr::ScratchFolder folder_{"store-bench"};
  std::unique_ptr<sr::SettingsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) return state.SkipWithError("cannot open the settings file");
  int value = 0;
  for (auto _ : state) store.get()->SetInt("levelCount", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) return state.SkipWithError("cannot open the settings file");
  store.get()->SetInt("levelCount", 12);
  for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetInt("levelCount"));
}
BENCHMARK(BM_GetInt);

void BM_SetString(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) return state.SkipWithError("cannot open the settings file");
  const std::string names[] = {"Ada", "Grace Hopper"};
  int i = 0;
  // The index alternates 1, 0, 1, so consecutive writes carry different text.
  for (auto _ : state) store.get()->SetString("playerName", names[++i & 1]);
}
BENCHMARK(BM_SetString);

void BM_GetString(benchmark::State& state) {
  BenchStore store;
  if (!store.get()) return state.SkipWithError("cannot open the settings file");
  store.get()->SetString("playerName", "Grace Hopper");
  for (auto _ : state) benchmark::DoNotOptimize(store.get()->GetString("playerName"));
}
BENCHMARK(BM_GetString);

}  // namespace
