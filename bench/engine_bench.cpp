// Engine overhead: frame steps of many components against a plain loop of the same calls, pending
// delayed calls and waiting routines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/loop/engine.hpp"
#include "engine/routine/routine.hpp"

namespace {

class Empty : public tw::Component {
    TW_COMPONENT(Empty, tw::Component)
public:
    int n = 0;
    void Tick() {}
    /// The floor: the same virtual call, without the engine.
    void callUpdate() { update(); }
    static void describe(tw::TypeBuilder<Empty>& t) { t.op("Tick", &Empty::Tick); }

protected:
    void update() override { benchmark::DoNotOptimize(n); }
};

struct World {
    std::shared_ptr<tw::PlatformLog> log = std::make_shared<tw::PlatformLog>(100, false);
    tw::Engine engine{tw::TimeSettings{}, log};
    std::vector<Empty*> comps;

    explicit World(int count) {
        tw::Scene& s = engine.createScene("Bench");
        for (int i = 0; i < count; ++i) comps.push_back(&s.createObject("o" + std::to_string(i)).addComponent<Empty>());
        engine.runFrame(1.0 / 60);
    }
};

constexpr int kCount = 10000;

using Clock = std::chrono::steady_clock;

// Turns of this many engine frames, then as many plain loops (or the other way round).
constexpr int kTurn = 16;

/// The engine's frame over 10,000 components against its floor, the same virtual calls in a
/// plain loop, both over the same objects. They take turns of `kTurn` runs each (which goes
/// first alternates), so that memory layout and machine load weigh on both alike; `ratio` is
/// the median over the turns of engine / floor, which a busy machine sways less than the ratio
/// of the sums.
void BM_EngineFrameAgainstRawLoop_10k(benchmark::State& state) {
    World w(kCount);
    Clock::duration engine{}, raw{};
    std::vector<double> ratios;
    bool engineFirst = true;
    const auto frames = [&] {
        const auto begin = Clock::now();
        for (int i = 0; i < kTurn; ++i) w.engine.runFrame(1.0 / 60);
        return Clock::now() - begin;
    };
    const auto loops = [&] {
        const auto begin = Clock::now();
        for (int i = 0; i < kTurn; ++i)
            for (Empty* c : w.comps) c->callUpdate();
        return Clock::now() - begin;
    };
    for (auto _ : state) {
        Clock::duration e{}, r{};
        if (engineFirst) {
            e = frames();
            r = loops();
        } else {
            r = loops();
            e = frames();
        }
        engineFirst = !engineFirst;
        engine += e;
        raw += r;
        if (r.count() > 0) ratios.push_back(static_cast<double>(e.count()) / static_cast<double>(r.count()));
    }
    const double calls = static_cast<double>(state.iterations()) * kTurn * kCount;
    state.counters["engine_ns_per_component"] = std::chrono::duration<double, std::nano>(engine).count() / calls;
    state.counters["raw_ns_per_component"] = std::chrono::duration<double, std::nano>(raw).count() / calls;
    if (!ratios.empty()) {
        auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::nth_element(ratios.begin(), middle, ratios.end());
        state.counters["ratio"] = *middle;
    }
}
BENCHMARK(BM_EngineFrameAgainstRawLoop_10k)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_10kPendingDelayedCalls(benchmark::State& state) {
    World w(kCount);
    for (Empty* c : w.comps) c->invoke("Tick", 1e9);
    for (auto _ : state) w.engine.runFrame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame_10kPendingDelayedCalls)->Unit(benchmark::kMicrosecond);

tw::Routine waitLong() { co_await tw::wait::seconds(1e9); }
tw::Routine everyFrame() {
    for (;;) co_await tw::wait::nextFrame();
}

void BM_EngineFrame_10kWaitingRoutines(benchmark::State& state) {
    World w(kCount);
    for (Empty* c : w.comps) c->startRoutine(waitLong());
    for (auto _ : state) w.engine.runFrame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame_10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_10kRoutinesResumedEachFrame(benchmark::State& state) {
    World w(kCount);
    for (Empty* c : w.comps) c->startRoutine(everyFrame());
    for (auto _ : state) w.engine.runFrame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame_10kRoutinesResumedEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
