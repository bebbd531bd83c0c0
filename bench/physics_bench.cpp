// Physics: a step of a level-sized scene and ray casts through it, at 1x, 2x, 4x and 8x the
// level (350 to 2,800 colliders), and the cost of colliders that stand still.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

/// Moves its object along x through the transform, as traffic does.
class Drifter : public tw::Component {
    TW_COMPONENT(Drifter, tw::Component)
protected:
    void update() override { transform().translate({0.05f, 0, 0}, true); }
};

constexpr int kCollidersPerCopy = 350;
// Copies of the level stand this far apart along x; the ray casts look into the first.
constexpr float kCopySpacing = 300.0f;

/// `copies` side by side of a level of 200 static boxes, 50 triggers, 40 falling bodies and 10
/// boats moved by their transforms, each boat with a solid and a trigger collider: 350
/// colliders each. `staticOnly` adds only the boxes and triggers of the further copies, so what
/// moves stays the same while what stands still grows.
struct Level {
    std::shared_ptr<tw::PlatformLog> log = std::make_shared<tw::PlatformLog>(100, false);
    tw::Engine engine{tw::TimeSettings{}, log};

    explicit Level(int copies = 1, bool staticOnly = false) {
        tw::BulletPhysicsWorld::install(engine);
        tw::Scene& s = engine.createScene("Level");
        for (int copy = 0; copy < copies; ++copy) {
            const glm::vec3 at(static_cast<float>(copy) * kCopySpacing, 0.0f, 0.0f);
            addStatic(s, at);
            if (copy == 0 || !staticOnly) addMoving(s, at);
        }
        for (int i = 0; i < 100; ++i) engine.runFrame(0.02);
    }

    static tw::GameObject& place(tw::Scene& s, const std::string& name, glm::vec3 at) {
        tw::GameObject& o = s.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    static void addStatic(tw::Scene& s, glm::vec3 at) {
        place(s, "Floor", at + glm::vec3(0, -0.5f, 0)).addComponent<tw::BoxCollider>().size = {200, 1, 200};
        for (int i = 0; i < 199; ++i)
            place(s, "Rock", at + glm::vec3(float(i % 20) * 8 - 80, 0.5f, float(i / 20) * 8 - 40)).addComponent<tw::BoxCollider>();
        for (int i = 0; i < 50; ++i)
            place(s, "Checkpoint", at + glm::vec3(float(i % 10) * 12 - 60, 1, float(i / 10) * 12 + 10)).addComponent<tw::BoxCollider>().isTrigger = true;
    }
    static void addMoving(tw::Scene& s, glm::vec3 at) {
        for (int i = 0; i < 40; ++i) {
            tw::GameObject& o = place(s, "Crate", at + glm::vec3(float(i % 8) * 3 - 12, 3.0f + float(i / 8) * 2, -60));
            o.addComponent<tw::SphereCollider>();
            o.addComponent<tw::Rigidbody>();
        }
        for (int i = 0; i < 10; ++i) {
            tw::GameObject& o = place(s, "Boat", at + glm::vec3(-80, 1, float(i) * 7 - 30));
            o.addComponent<tw::BoxCollider>().size = {2, 1, 4};
            o.addComponent<tw::BoxCollider>().isTrigger = true;
            o.addComponent<Drifter>();
        }
    }
};

void setColliderCounters(benchmark::State& state, int colliders) { state.counters["colliders"] = static_cast<double>(colliders); }

/// A frame with one physics step of the whole scene, every copy moving.
void BM_PhysicsStep(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Level level(copies);
    for (auto _ : state) level.engine.runFrame(0.02);  // one physics step per frame
    setColliderCounters(state, copies * kCollidersPerCopy);
    state.counters["per_collider"] = benchmark::Counter(static_cast<double>(copies * kCollidersPerCopy),
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

/// The same frame with one moving level and a growing number of colliders standing still; the
/// counter is what each of them adds to the frame, against the scene of one copy.
void BM_PhysicsStepStaticColliders(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Level level(copies, true);
    for (auto _ : state) level.engine.runFrame(0.02);
    state.counters["static_colliders"] = static_cast<double>((copies - 1) * (kCollidersPerCopy - 100));
}
BENCHMARK(BM_PhysicsStepStaticColliders)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

/// Ray casts down through the first copy between frames: nothing moved since the last cast.
void BM_Raycast(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Level level(copies);
    float x = 0;
    for (auto _ : state) {
        x = x > 60 ? -60 : x + 1.3f;
        benchmark::DoNotOptimize(tw::raycast(level.engine, {x, 20, 0}, {0, -1, 0}));
    }
    setColliderCounters(state, copies * kCollidersPerCopy);
}
BENCHMARK(BM_Raycast)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

/// A ray cast right after one boat was moved, as the autopilot casts after traffic drove.
void BM_RaycastAfterAMove(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Level level(copies);
    tw::GameObject* boat = level.engine.find("Boat");
    float x = 0;
    for (auto _ : state) {
        x = x > 60 ? -60 : x + 1.3f;
        boat->transform().translate({0.01f, 0, 0}, true);
        benchmark::DoNotOptimize(tw::raycast(level.engine, {x, 20, 0}, {0, -1, 0}));
    }
    setColliderCounters(state, copies * kCollidersPerCopy);
}
BENCHMARK(BM_RaycastAfterAMove)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
