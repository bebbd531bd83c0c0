// Traffic: one frame (logic and one physics step) of a scene with traffic vehicles on 10 marker
// loops, for a growing number of vehicles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/loop/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/bullet_physics_world.hpp"
#include "game/gameflow/level/traffic.hpp"

namespace {

constexpr int kLoops = 10;
constexpr int kMarkersPerLoop = 8;

/// 10 loops of 8 trigger markers tagged "P" on circles 300 units apart; the vehicles share the
/// loops evenly, 8 units apart around each circle, each with its trigger and four wheels.
struct TrafficScene {
    std::shared_ptr<tw::PlatformLog> log = std::make_shared<tw::PlatformLog>(100, false);
    tw::Engine engine{tw::TimeSettings{}, log};

    explicit TrafficScene(int vehicles) {
        tw::BulletPhysicsWorld::install(engine);
        tw::Scene& s = engine.createScene("Traffic");
        const int perLoop = vehicles / kLoops;
        const float radius = std::max(40.0f, static_cast<float>(perLoop) * 8.0f / (2.0f * std::numbers::pi_v<float>));
        for (int loop = 0; loop < kLoops; ++loop) {
            const glm::vec3 centre(static_cast<float>(loop % 5) * 300.0f, 0.0f, static_cast<float>(loop / 5) * 300.0f);
            const auto onCircle = [&](float angle) {
                return centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            };
            tw::GameObject& group = s.createObject("Waypoints" + std::to_string(loop));
            for (int m = 0; m < kMarkersPerLoop; ++m) {
                tw::GameObject& marker = s.createObject("P" + std::to_string(m), &group);
                marker.setTag("P");
                marker.transform().setPosition(onCircle(2.0f * std::numbers::pi_v<float> * static_cast<float>(m) / kMarkersPerLoop));
                auto& trigger = marker.addComponent<tw::BoxCollider>();
                trigger.size = {4, 3, 4};
                trigger.isTrigger = true;
            }
            for (int v = 0; v < perLoop; ++v) {
                const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(v) / static_cast<float>(perLoop);
                tw::GameObject& car = s.createObject("Car");
                car.transform().setPosition(onCircle(angle));
                // Facing along the circle, toward the next marker.
                car.transform().lookAt(onCircle(angle + 0.1f));
                auto& trigger = car.addComponent<tw::BoxCollider>();
                trigger.size = {2, 1.5f, 4};
                trigger.isTrigger = true;
                auto& traffic = car.addComponent<Traffic>();
                traffic.speed = 8;
                traffic.wheel_rotation_speed = 30;
                traffic.waypoints = group;
                traffic.i = (static_cast<int>(angle / (2.0f * std::numbers::pi_v<float>) * kMarkersPerLoop) + 1) % kMarkersPerLoop;
                for (int w = 0; w < 4; ++w) traffic.wheels.emplace_back(s.createObject("Wheel", &car));
            }
        }
        for (int i = 0; i < 100; ++i) engine.runFrame(0.02);
    }
};

/// 100, 200, 400 and 800 vehicles: the frame should grow with the count, no faster.
void BM_TrafficFrame(benchmark::State& state) {
    const auto vehicles = static_cast<double>(state.range(0));
    TrafficScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.runFrame(0.02);  // one physics step per frame
    state.counters["vehicles"] = vehicles;
    state.counters["per_vehicle"] = benchmark::Counter(vehicles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficFrame)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
