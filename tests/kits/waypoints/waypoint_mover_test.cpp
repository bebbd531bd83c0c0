// The waypoint-path mover: along the path's points at its speed, facing its way, then stopping,
// starting over or turning back, with waits at the points.
#include <glm/geometric.hpp>

#include "kits/waypoints/waypoint_mover.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

class WaypointTest : public EngineTest {
protected:
    WaypointTest() : scene(engine.createScene("Yard")) {
        GameObject& path = scene.createObject("Path");
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10), glm::vec3(10, 0, 10)}) {
            GameObject& point = scene.createObject("Point", &path);
            point.transform().setPosition(p);
        }
        GameObject& dog = scene.createObject("Dog");
        dog.setActive(false);
        mover = &dog.addComponent<WaypointMover>();
        mover->path = path;
        mover->speed = 5.0f;
        mover->turnSpeed = 0.0f;
    }
    void go(WaypointMover::Mode mode) {
        mover->mode = mode;
        mover->gameObject().setActive(true);
    }
    glm::vec3 at() const { return mover->transform().position(); }

    Scene& scene;
    WaypointMover* mover = nullptr;
};

TEST_F(WaypointTest, OnceAlongThePathAtItsSpeedFacingItsWayThenStops) {
    go(WaypointMover::Mode::Once);
    frames(1);  // starts at the first point
    seconds(1);
    EXPECT_NEAR(at().z, 5.0f, 0.1f);
    EXPECT_LT(glm::distance(mover->transform().forward(), glm::vec3(0, 0, 1)), 1e-4f);
    seconds(2);  // 15 units: round the corner, 5 along the second leg
    EXPECT_LT(glm::distance(at(), glm::vec3(5, 0, 10)), 0.1f);
    EXPECT_LT(glm::distance(mover->transform().forward(), glm::vec3(1, 0, 0)), 1e-4f);
    seconds(3);
    EXPECT_LT(glm::distance(at(), glm::vec3(10, 0, 10)), 1e-4f);
    EXPECT_FALSE(mover->isMoving);
}

TEST_F(WaypointTest, LoopGoesBackToTheFirstPointAndPingPongTurnsBack) {
    struct Case {
        WaypointMover::Mode mode;
        glm::vec3 after;  // 25 units along: the whole path (20) and 5 more
    };
    for (const Case c : {Case{WaypointMover::Mode::Loop, {10 - 5 / std::sqrt(2.0f) * 1.0f, 0, 10 - 5 / std::sqrt(2.0f)}},
                         Case{WaypointMover::Mode::PingPong, {5, 0, 10}}}) {
        mover->gameObject().setActive(false);
        mover->transform().setPosition({0, 0, 0});
        mover->Restart();
        go(c.mode);
        frames(1);
        seconds(5);
        EXPECT_LT(glm::distance(at(), c.after), 0.15f) << static_cast<int>(c.mode);
        EXPECT_TRUE(mover->isMoving);
    }
}

TEST_F(WaypointTest, ItWaitsAtEachPointItReaches) {
    mover->waitAtPoints = 1.0f;
    go(WaypointMover::Mode::Once);
    frames(1);
    seconds(1.0);  // waits at the first point
    EXPECT_LT(glm::length(at()), 0.1f);
    seconds(1.0);  // then a second on its way
    EXPECT_LT(glm::distance(at(), glm::vec3(0, 0, 5)), 0.2f);
    mover->StopMoving();
    const glm::vec3 stopped = at();
    seconds(1);
    EXPECT_EQ(at(), stopped);
}

}  // namespace
}  // namespace tw::testing
