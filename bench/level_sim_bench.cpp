// A whole level simulated headless and driven by the autopilot, from the gameplay scene's load
// to the level-complete panel: the ratio of simulated game time to wall time, and the peak
// memory of the process (getrusage).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/autopilot.hpp"
#include "app/runner.hpp"
#include "game/gameflow/gameplay_hud.hpp"

namespace {

// The run stops here if the level is still not complete, frames at 60 per second.
constexpr long kFrameCap = 60L * 300;

/// Plays level `level` with the first ship; returns the game seconds simulated (0 on failure).
double playLevel(int level, const std::filesystem::path& dataDir) {
    tw::RunOptions o;
    o.scene = "GamePlay";
    o.dataDir = dataDir.string();
    std::ostringstream err;
    int code = 0;
    std::unique_ptr<tw::Session> session = tw::startSession(o, true, err, code);
    if (!session) return 0.0;
    tw::Engine& engine = *session->engine;
    // The scene is built in the first frame, so the level it reads is set before it.
    engine.prefs().setInt("Selected_level", level);
    engine.prefs().setInt("SelectedVehicleNum", 0);
    tw::Autopilot autopilot(engine);
    engine.addInputStage([&] { autopilot.step(); });
    for (long frame = 0; frame < kFrameCap; ++frame) {
        engine.runFrame(1.0 / 60.0);
        const Gameplayhud* hud = engine.findObjectOfType<Gameplayhud>();
        if (hud != nullptr && hud->LevelComplete.get() != nullptr && hud->LevelComplete->activeInHierarchy()) break;
    }
    return engine.time().time();
}

void BM_LevelDrivenByAutopilot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / ("tw_level_sim_bench_" + std::to_string(level));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        const auto begin = std::chrono::steady_clock::now();
        simulated += playLevel(level, dataDir);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    std::filesystem::remove_all(dataDir);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["game_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LevelDrivenByAutopilot)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
