// Physics: a step of a level-sized scene and a ray cast through it.
#include <benchmark/benchmark.h>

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

/// 200 static boxes, 50 triggers, 40 falling bodies and 10 boats moved by their transforms, each
/// boat with a solid and a trigger collider: 350 colliders.
struct Level {
    std::shared_ptr<tw::PlatformLog> log = std::make_shared<tw::PlatformLog>(100, false);
    tw::Engine engine{tw::TimeSettings{}, log};

    Level() {
        tw::BulletPhysicsWorld::install(engine);
        tw::Scene& s = engine.createScene("Level");
        auto place = [&](const std::string& name, glm::vec3 at) -> tw::GameObject& {
            tw::GameObject& o = s.createObject(name);
            o.transform().setPosition(at);
            return o;
        };
        place("Floor", {0, -0.5f, 0}).addComponent<tw::BoxCollider>().size = {200, 1, 200};
        for (int i = 0; i < 199; ++i)
            place("Rock", {float(i % 20) * 8 - 80, 0.5f, float(i / 20) * 8 - 40}).addComponent<tw::BoxCollider>();
        for (int i = 0; i < 50; ++i)
            place("Checkpoint", {float(i % 10) * 12 - 60, 1, float(i / 10) * 12 + 10}).addComponent<tw::BoxCollider>().isTrigger = true;
        for (int i = 0; i < 40; ++i) {
            tw::GameObject& o = place("Crate", {float(i % 8) * 3 - 12, 3.0f + float(i / 8) * 2, -60});
            o.addComponent<tw::SphereCollider>();
            o.addComponent<tw::Rigidbody>();
        }
        for (int i = 0; i < 10; ++i) {
            tw::GameObject& o = place("Boat", {-80, 1, float(i) * 7 - 30});
            o.addComponent<tw::BoxCollider>().size = {2, 1, 4};
            o.addComponent<tw::BoxCollider>().isTrigger = true;
            o.addComponent<Drifter>();
        }
        for (int i = 0; i < 100; ++i) engine.runFrame(0.02);
    }
};

void BM_PhysicsStep_350Colliders(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.engine.runFrame(0.02);  // one physics step per frame
}
BENCHMARK(BM_PhysicsStep_350Colliders)->Unit(benchmark::kMicrosecond);

void BM_Raycast_350Colliders(benchmark::State& state) {
    Level level;
    float x = 0;
    for (auto _ : state) {
        x = x > 60 ? -60 : x + 1.3f;
        benchmark::DoNotOptimize(tw::raycast(level.engine, {x, 20, 0}, {0, -1, 0}));
    }
}
BENCHMARK(BM_Raycast_350Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
