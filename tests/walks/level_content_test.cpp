// Every level's content as the gameplay scene builds it: no two obstacles stand in the same
// spot, where one touch would cost two of the ship's five obstacle hits, and every traffic boat
// keeps driving its loop (a boat that misses its marker would circle it for ever).
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/runner.hpp"
#include "engine/core/errors.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/traffic.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

/// World positions of the objects tagged "Obstacle" once "GamePlay" has opened at `level`.
std::vector<std::pair<std::string, glm::vec3>> obstacles(int level, const std::string& dataDir) {
    RunOptions o;
    o.level = level;
    o.dataDir = dataDir;
    std::ostringstream err;
    int code = 0;
    std::unique_ptr<Session> session = startSession(o, true, err, code);
    EXPECT_NE(session, nullptr) << err.str();
    if (!session) return {};
    Engine& engine = *session->engine;
    engine.runFrame(1.0 / 60.0);
    std::vector<std::pair<std::string, glm::vec3>> out;
    for (GameObject* g : engine.findGameObjectsWithTag("Obstacle")) out.emplace_back(g->name(), g->transform().position());
    return out;
}

TEST(LevelContent, NoTwoObstaclesShareASpot) {
    TempDir dir;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto found = obstacles(level, (dir / ("data" + std::to_string(level))).string());
        EXPECT_FALSE(found.empty());
        for (std::size_t i = 0; i < found.size(); ++i)
            for (std::size_t k = i + 1; k < found.size(); ++k)
                EXPECT_GT(glm::distance(found[i].second, found[k].second), 1.0f) << found[i].first << " and " << found[k].first;
    }
}

TEST(LevelContent, EveryTrafficBoatDrivesItsWholeLoop) {
    TempDir dir;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        RunOptions o;
        o.level = level;
        o.dataDir = (dir / ("data" + std::to_string(level))).string();
        std::ostringstream err;
        int code = 0;
        std::unique_ptr<Session> session = startSession(o, true, err, code);
        ASSERT_NE(session, nullptr) << err.str();
        Engine& engine = *session->engine;
        engine.runFrame(1.0 / 60.0);
        // The objective dialog holds the game still: close it as a player does.
        require(engine.findObjectOfType<Gameplayhud>(), "Gameplayhud").CloseObjectiveDialog();
        const auto found = engine.findObjectsOfType<Traffic>();
        const std::vector<Traffic*> boats(found.begin(), found.end());
        ASSERT_FALSE(boats.empty());
        // Each boat's markers, as indices driven to, seen over two laps' time at least.
        std::vector<std::set<int>> seen(boats.size());
        for (int frame = 0; frame < 60 * 45; ++frame) {
            engine.runFrame(1.0 / 60.0);
            for (std::size_t b = 0; b < boats.size(); ++b) seen[b].insert(boats[b]->i);
        }
        for (std::size_t b = 0; b < boats.size(); ++b)
            EXPECT_EQ(seen[b].size(), boats[b]->waypoints->childCount()) << boats[b]->gameObject().path() << " does not drive round its loop";
    }
}

}  // namespace
}  // namespace tw::testing
