// Cost of the preferences store on this machine's disk: a set is one
// committed statement with WAL and synchronous=FULL (an fsync each), a get
// one indexed read. The in-memory store runs alongside for the ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"

namespace {

// A fresh store in the temp folder (on this machine the same disk as the
// save folder), removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorple-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    std::string error;
    store_ = engine::SqlitePrefs::Open(folder_ / "prefs.sqlite3", error);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::SqlitePrefs* operator->() { return store_.get(); }
  explicit operator bool() const { return store_ != nullptr; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::SqlitePrefs> store_;
};

void BM_SqlitePrefs_SetInt(benchmark::State& state) {
  BenchStore store;
  if (!store) return state.SkipWithError("cannot open the store");
  int i = 0;
  for (auto _ : state) store->SetInt("BestScore", ++i);
}
BENCHMARK(BM_SqlitePrefs_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SqlitePrefs_GetInt(benchmark::State& state) {
  BenchStore store;
  if (!store) return state.SkipWithError("cannot open the store");
  for (int k = 0; k < 60; ++k) store->SetInt("Key" + std::to_string(k), k);
  store->SetInt("BestScore", 42);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("BestScore"));
}
BENCHMARK(BM_SqlitePrefs_GetInt)->Unit(benchmark::kMicrosecond);

void BM_MemoryPrefs_GetInt(benchmark::State& state) {
  engine::MemoryPrefs store;
  for (int k = 0; k < 60; ++k) store.SetInt("Key" + std::to_string(k), k);
  store.SetInt("BestScore", 42);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("BestScore"));
}
BENCHMARK(BM_MemoryPrefs_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
