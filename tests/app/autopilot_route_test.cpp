// The autopilot's way over the water: charted from the obstacles at the waterline and planned
// round them with room to spare.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/autopilot_route.hpp"
#include "engine/physics/box_collider.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

class WaterRouteTest : public EngineTest {
protected:
    WaterRouteTest() { scene = &engine.createScene("Water"); }
    /// A solid box tagged "Obstacle" standing from `low` to `high` over [x0, x1] x [z0, z1].
    void box(float x0, float z0, float x1, float z1, float low = -2.0f, float high = 1.0f) {
        GameObject& o = scene->createObject("Box" + std::to_string(++count));
        o.setTag("Obstacle");
        o.transform().setPosition({(x0 + x1) / 2, (low + high) / 2, (z0 + z1) / 2});
        o.addComponent<BoxCollider>().size = {x1 - x0, high - low, z1 - z0};
    }
    WaterRoute::Chart chartOf(std::vector<glm::vec2> marks) { return WaterRoute::chart(engine, marks); }
    /// The least room beside the way, sampled every half unit.
    static float leastRoom(const WaterRoute::Chart& chart, const std::vector<glm::vec2>& way) {
        float least = 1e9f;
        for (std::size_t k = 0; k + 1 < way.size(); ++k)
            for (float t = 0; t <= 1.0f; t += 0.5f / std::max(glm::distance(way[k], way[k + 1]), 0.5f))
                least = std::min(least, chart.at(way[k] + (way[k + 1] - way[k]) * t));
        return least;
    }
    Scene* scene = nullptr;
    int count = 0;
};

TEST_F(WaterRouteTest, GoesRoundAWallThroughItsGapWithRoomToSpare) {
    // A wall across the water from x = -30 to 10 at z = 20 to 22; the gap is east of it.
    box(-30, 20, 10, 22);
    const auto chart = chartOf({{0, 0}, {0, 40}, {30, 40}, {-30, 0}});
    const auto way = WaterRoute::plan(chart, {0, 0}, {0, 40}, 3.0f);
    ASSERT_GE(way.size(), 3u) << "no way round the wall";
    EXPECT_EQ(way.front(), glm::vec2(0, 0));
    EXPECT_LT(glm::distance(way.back(), glm::vec2(0, 40)), 1.0f);
    bool east = false;
    for (const glm::vec2 p : way) east = east || p.x > 10.0f;
    EXPECT_TRUE(east) << "the way does not pass the wall's end";
    EXPECT_GE(leastRoom(chart, way), 2.9f) << "the way grazes the wall";
}

TEST_F(WaterRouteTest, KeepsToOpenWaterAndHasNoWayIntoAWalledBasin) {
    // A channel 20 wide between two banks; a basin at its end walled in on every side.
    box(-40, -10, -10, 100);
    box(10, -10, 40, 100);
    box(-10, 60, 10, 62);
    const auto chart = chartOf({{0, 0}, {0, 80}});
    EXPECT_TRUE(WaterRoute::plan(chart, {0, 0}, {0, 80}, 3.0f).empty()) << "a way through the wall";
    const auto way = WaterRoute::plan(chart, {0, 0}, {0, 50}, 3.0f);
    ASSERT_FALSE(way.empty());
    for (const glm::vec2 p : way) EXPECT_NEAR(p.x, 0.0f, 1.5f) << "the way leaves the channel's middle";
}

TEST_F(WaterRouteTest, ChartsWhatStandsAtTheWaterlineButNotABridgeDeckAbove) {
    box(-10, 20, 10, 22, 5.0f, 6.0f);  // a deck high above the water
    box(20, 20, 22, 22);               // a pier at the waterline
    const auto chart = chartOf({{0, 0}, {0, 40}});
    EXPECT_GT(chart.at(glm::vec2(0, 21)), 5.0f) << "the deck blocks the water under it";
    EXPECT_EQ(chart.at(glm::vec2(21, 21)), 0.0f);
    EXPECT_NEAR(chart.at(glm::vec2(17, 21)), 3.0f, 1.0f);
    const auto way = WaterRoute::plan(chart, {0, 0}, {0, 40}, 3.0f);
    ASSERT_EQ(way.size(), 2u) << "straight under the deck";
}

}  // namespace
}  // namespace tw::testing
