// Engine overhead: frame steps of many components, pending delayed calls and waiting routines.
#include <benchmark/benchmark.h>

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

void BM_EngineFrame_10kUpdates(benchmark::State& state) {
    World w(kCount);
    for (auto _ : state) w.engine.runFrame(1.0 / 60);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame_10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_RawVirtualLoop_10k(benchmark::State& state) {
    World w(kCount);
    for (auto _ : state)
        for (Empty* c : w.comps) c->callUpdate();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawVirtualLoop_10k)->Unit(benchmark::kMicrosecond);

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
