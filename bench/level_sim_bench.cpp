// A whole level simulated headless and driven by the autopilot, from the gameplay scene's load
// to the level-complete panel: the ratio of simulated game time to the wall time of the frames
// (the scene's load is built in the first frame), the share of it the autopilot takes, the wall
// time of setting the session up and ending it (content registration, opening and finally
// syncing the preferences store), and the peak memory of the process (getrusage).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/autopilot.hpp"
#include "app/runner.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The run stops here if the level is still not complete, frames at 60 per second.
constexpr long kFrameCap = 60L * 300;

double secondsSince(Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); }

/// What one play of a level took.
struct LevelRun {
    bool complete = false;
    double gameSeconds = 0.0;
    double frameWall = 0.0;      // the frames, autopilot included
    double autopilotWall = 0.0;  // the autopilot's own steps
    double sessionWall = 0.0;    // setting the session up and ending it
};

/// Plays level `level` with the first ship.
LevelRun playLevel(int level, const std::filesystem::path& dataDir) {
    LevelRun run;
    const auto setUp = Clock::now();
    tw::RunOptions o;
    o.level = level;
    o.dataDir = dataDir.string();
    std::ostringstream err;
    int code = 0;
    std::unique_ptr<tw::Session> session = tw::startSession(o, true, err, code);
    if (!session) return run;
    tw::Engine& engine = *session->engine;
    // The first ship, whatever an earlier run chose.
    engine.prefs().setInt(GameFlowKeys::SelectedVehicleNum, 0);
    tw::Autopilot autopilot(engine);
    engine.addInputStage([&] {
        const auto begin = Clock::now();
        autopilot.step();
        run.autopilotWall += secondsSince(begin);
    });
    run.sessionWall += secondsSince(setUp);

    const auto frames = Clock::now();
    for (long frame = 0; frame < kFrameCap && !run.complete; ++frame) {
        engine.runFrame(1.0 / 60.0);
        const Gameplayhud* hud = engine.findObjectOfType<Gameplayhud>();
        run.complete = hud != nullptr && hud->LevelComplete.get() != nullptr && hud->LevelComplete->activeInHierarchy();
    }
    run.frameWall = secondsSince(frames);
    run.gameSeconds = engine.time().time();

    const auto tearDown = Clock::now();
    session.reset();
    run.sessionWall += secondsSince(tearDown);
    return run;
}

void BM_LevelDrivenByAutopilot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / ("tw_level_sim_bench_" + std::to_string(level));
    LevelRun total;
    total.complete = true;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        const LevelRun run = playLevel(level, dataDir);
        total.complete = total.complete && run.complete;
        total.gameSeconds += run.gameSeconds;
        total.frameWall += run.frameWall;
        total.autopilotWall += run.autopilotWall;
        total.sessionWall += run.sessionWall;
    }
    std::filesystem::remove_all(dataDir);
    if (!total.complete) state.SkipWithError("the autopilot did not complete the level");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulatedOnly = total.frameWall - total.autopilotWall;
    state.counters["game_s_per_wall_s"] = total.frameWall > 0.0 ? total.gameSeconds / total.frameWall : 0.0;
    state.counters["without_autopilot"] = simulatedOnly > 0.0 ? total.gameSeconds / simulatedOnly : 0.0;
    state.counters["autopilot_share"] = total.frameWall > 0.0 ? total.autopilotWall / total.frameWall : 0.0;
    state.counters["session_ms"] = benchmark::Counter(total.sessionWall * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(total.gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LevelDrivenByAutopilot)->Arg(1)->Arg(5)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
