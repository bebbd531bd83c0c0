// The preferences file: the cost of a write in the frame (memory only) and of one flush of
// 1,000 dirty keys to disk (one transaction).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sqlite_preferences.hpp"

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewater-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("key" + std::to_string(i));
    return out;
}

/// One write of a key that a physics step writes again and again (already dirty).
void BM_PreferencesWriteSameKey(benchmark::State& state) {
    BenchDir dir;
    tw::SqlitePreferences prefs(dir.path / "prefs.sqlite", std::make_shared<tw::PlatformLog>(10, false));
    int v = 0;
    for (auto _ : state) prefs.setFloat("race", static_cast<float>(++v));
    benchmark::DoNotOptimize(prefs.pendingCount());
}
BENCHMARK(BM_PreferencesWriteSameKey);

/// Writes of 1,000 different keys that a flush left clean (per write: see items per second).
void BM_PreferencesWriteCleanKeys(benchmark::State& state) {
    BenchDir dir;
    tw::SqlitePreferences prefs(dir.path / "prefs.sqlite", std::make_shared<tw::PlatformLog>(10, false));
    const auto names = keys(1000);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& k : names) prefs.setInt(k, round);
        state.PauseTiming();
        prefs.flush();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(BM_PreferencesWriteCleanKeys)->Unit(benchmark::kMicrosecond);

/// One flush of 1,000 dirty keys; durable (1) also waits for the disk.
void BM_PreferencesFlush1000(benchmark::State& state) {
    BenchDir dir;
    tw::SqlitePreferences prefs(dir.path / "prefs.sqlite", std::make_shared<tw::PlatformLog>(10, false));
    const auto names = keys(1000);
    const bool durable = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const std::string& k : names) prefs.setInt(k, round);
        state.ResumeTiming();
        if (!prefs.flush(durable)) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PreferencesFlush1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
