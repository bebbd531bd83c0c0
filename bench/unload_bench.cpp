// Mass destruction: unloading a scene of many root objects (a scene change), and destroying as
// many roots in one frame. Each root holds a component with a per-frame hook, so the engine's
// update lists hold them too. Freeing is linear: 200,000 roots took 32 s to unload and 208 s
// to destroy when each freed root searched and compacted the engine's lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/loop/engine.hpp"

namespace {

class Ticking : public tw::Component {
    TW_COMPONENT(Ticking, tw::Component)
protected:
    void update() override {}
};

struct Crowd {
    std::shared_ptr<tw::PlatformLog> log = std::make_shared<tw::PlatformLog>(100, false);
    tw::Engine engine{tw::TimeSettings{}, log};

    explicit Crowd(int roots) {
        engine.scenes().add("Crowd", [roots](tw::Scene& s) {
            for (int i = 0; i < roots; ++i) s.createObject("o" + std::to_string(i)).addComponent<Ticking>();
        });
        engine.scenes().add("Empty", [](tw::Scene&) {});
        engine.loadScene("Crowd");
        engine.runFrame(1.0 / 60);
    }
};

/// Times the frame that frees the crowd, after `prepare` has asked for it.
template <class Prepare>
void timeTheFrameThatFrees(benchmark::State& state, Prepare prepare) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(roots);
        prepare(crowd->engine);
        state.ResumeTiming();
        crowd->engine.runFrame(1.0 / 60);
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_root"] =
        benchmark::Counter(static_cast<double>(roots), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UnloadSceneOfRoots(benchmark::State& state) {
    timeTheFrameThatFrees(state, [](tw::Engine& engine) { engine.loadScene("Empty"); });
}
BENCHMARK(BM_UnloadSceneOfRoots)->Arg(200000)->Arg(900000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DestroyEveryRootInOneFrame(benchmark::State& state) {
    timeTheFrameThatFrees(state, [](tw::Engine& engine) {
        for (const auto& root : engine.activeScene()->roots()) engine.destroy(*root);
    });
}
BENCHMARK(BM_DestroyEveryRootInOneFrame)->Arg(200000)->Arg(900000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
