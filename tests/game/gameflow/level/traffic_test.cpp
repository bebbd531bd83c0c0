// Traffic vehicles on their marker loops: the turn rate, the loop with its 3 s re-show, what
// advances the loop and what does not, and the wheel spin.
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "game/gameflow/level/traffic.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

class TrafficTest : public tw::testing::PhysicsTest {
protected:
    /// A group of `count` markers tagged "P", 20 units apart along +x.
    GameObject& markers(int count) {
        GameObject& group = object("Waypoints", {0, 0, 0});
        for (int k = 0; k < count; ++k) {
            GameObject& m = scene.createObject("P" + std::to_string(k), &group);
            m.setTag("P");
            m.transform().setPosition({20.0f * static_cast<float>(k + 1), 0, 0});
            box(m, glm::vec3(2.0f), true);
        }
        return group;
    }
    /// A vehicle at `at` with its trigger and four wheels, driving to the markers of `group`.
    Traffic& vehicle(GameObject& group, glm::vec3 at, float speed = 0) {
        GameObject& car = object("Car", at);
        box(car, {2, 1.5f, 4}, true);
        auto& traffic = car.addComponent<Traffic>();
        traffic.speed = speed;
        traffic.waypoints = group;
        for (int k = 0; k < 4; ++k) traffic.wheels.emplace_back(scene.createObject("Wheel", &car));
        return traffic;
    }
    void park(Traffic& car, const GameObject& marker) {
        car.transform().setPosition(marker.transform().position());
        frames(2);
    }
    static bool shown(const GameObject& group, int k) { return group.child(static_cast<std::size_t>(k)).activeSelf(); }
};

TEST_F(TrafficTest, TurnsAboutAtTwoRadiansPerSecond) {
    GameObject& group = markers(1);
    Traffic& car = vehicle(group, {0, 0, 0});
    car.transform().lookAt({-1, 0, 0});  // facing straight away from the marker
    const auto angle = [&] { return std::acos(std::clamp(glm::dot(car.transform().forward(), glm::vec3(1, 0, 0)), -1.0f, 1.0f)); };
    engine.runFrame(0.02);
    EXPECT_NEAR(angle(), std::numbers::pi_v<float> - 0.04f, 1e-3f);
    for (int f = 2; f <= 78; ++f) engine.runFrame(0.02);
    EXPECT_GT(angle(), 0.01f);  // 78 frames: 3.12 rad of π
    engine.runFrame(0.02);
    EXPECT_LT(angle(), 1e-3f);  // the 79th completes the turn
    EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-4f);  // turned about the vertical
}

TEST_F(TrafficTest, PitchesTowardAMarkerAbove) {
    GameObject& group = markers(1);
    group.child(0).transform().setPosition({0, 10, 10});
    Traffic& car = vehicle(group, {0, 0, 0});
    seconds(2);
    EXPECT_NEAR(glm::dot(car.transform().forward(), glm::normalize(glm::vec3(0, 1, 1))), 1.0f, 1e-4f);
}

TEST_F(TrafficTest, LoopOfFourWrapsAndShowsTheMarkersAgainAfterThreeSeconds) {
    GameObject& group = markers(4);
    Traffic& car = vehicle(group, {0, 0, -50});
    frames(2);
    EXPECT_TRUE(logged(tw::LogLevel::Info, "waypoints childs count Traffic 4"));
    for (int k = 0; k < 3; ++k) {
        park(car, group.child(static_cast<std::size_t>(k)));
        EXPECT_EQ(car.i, k + 1);
        EXPECT_FALSE(shown(group, k));
    }
    EXPECT_TRUE(logged(tw::LogLevel::Info, "traffic 3"));
    park(car, group.child(3));
    EXPECT_EQ(car.i, 0);
    EXPECT_TRUE(shown(group, 0));  // at once
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(shown(group, k));
    car.transform().setPosition({0, 0, -50});
    seconds(2.8);
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(shown(group, k));
    seconds(0.3);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(shown(group, k));

    // Paused, the re-show waits too.
    park(car, group.child(0));
    park(car, group.child(1));
    park(car, group.child(2));
    park(car, group.child(3));
    car.transform().setPosition({0, 0, -50});
    engine.time().setTimeScale(0);
    seconds(5);
    EXPECT_FALSE(shown(group, 2));
    engine.time().setTimeScale(1);
    seconds(3.1);
    EXPECT_TRUE(shown(group, 2));
}

TEST_F(TrafficTest, OnlyMarkersAdvanceTheLoop) {
    GameObject& group = markers(2);
    Traffic& car = vehicle(group, {0, 0, -50});
    GameObject& player = object("Ship", {0, 0, 50});
    player.setTag("Player");
    box(player, {2, 2, 2});
    frames(2);
    player.transform().setPosition(car.transform().position());
    frames(2);
    EXPECT_EQ(car.i, 0);
    // A marker that is not the one driven to advances it as well: the loop counts touches.
    park(car, group.child(1));
    EXPECT_EQ(car.i, 1);
    EXPECT_FALSE(shown(group, 1));
}

TEST_F(TrafficTest, WheelsSpinWithTheSpeed) {
    GameObject& group = markers(1);
    group.child(0).transform().setPosition({0, 0, 1000});
    Traffic& car = vehicle(group, {0, 0, 0}, 10.0f);
    car.wheel_rotation_speed = 36.0f;  // 360 degrees per second at speed 10
    frames(15);                        // a quarter of a second
    const glm::quat q = car.wheels[2]->transform().localRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.x, q.w)), 90.0f, 0.01f);
    EXPECT_NEAR(car.transform().position().z, 2.5f, 1e-3f);
}

TEST_F(TrafficTest, FreezesWhilePaused) {
    GameObject& group = markers(1);
    Traffic& car = vehicle(group, {0, 0, 0}, 10.0f);
    frames(1);
    engine.time().setTimeScale(0);
    const glm::vec3 at = car.transform().position();
    frames(30);
    EXPECT_EQ(car.transform().position(), at);
}

}  // namespace
