// The designers' level map: what it reads from a built level and what the picture shows.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/levelmap/level_map.hpp"
#include "app/levelmap/map_picture.hpp"
#include "app/runner.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/traffic.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// Checks the level map in three stages: shapes drawn by hand on a small picture, map data read
// from a running level, and the PNG written by the command. The drawing test reads through pixel,
// which cuts a position down to whole pixels and takes red, green and blue from rows of four-byte
// pixels, leaving out alpha. The position must lie inside the picture, as pixel does not check it.
// The level test compares the map with the components of the same engine, so it holds no
// coordinates of its own.
glm::ivec3 pixel(const Picture& p, glm::vec2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

TEST(MapPicture, DrawsFootprintsWhereTheWorldPointsFall) {
    // 10 pixels per unit from (-5, 0): the world's x = 0 is column 50, z = 0 the bottom row.
    MapPicture picture({100, 200}, {-5.0f, 0.0f}, 10.0f, {0, 0, 1, 1});
    // The 200 rows end at row 199, so y = 200 is the lower edge of the picture and not a pixel
    // that can be read.
    EXPECT_EQ(picture.toPixels({0.0f, 0.0f}), glm::vec2(50.0f, 200.0f));
    picture.fillPolygon({{-1, 4}, {1, 4}, {1, 6}, {-1, 6}}, {1, 0, 0, 1});
    picture.line({-4, 15}, {4, 15}, 4.0f, {0, 1, 0, 1});
    picture.text({0, 10}, "12", 2, {1, 1, 1, 1});
    const Picture& p = picture.picture();
    EXPECT_EQ(pixel(p, picture.toPixels({0, 5})), glm::ivec3(255, 0, 0));
    // z = 7 is row 200 - 70 = 130, ten rows above the box, whose top edge at z = 6 is row 140, so
    // the blue background must show.
    EXPECT_EQ(pixel(p, picture.toPixels({0, 7})), glm::ivec3(0, 0, 255)) << "the box spills over";
    EXPECT_EQ(pixel(p, picture.toPixels({3, 15})), glm::ivec3(0, 255, 0));
    // "1" has its stem in its middle column: lit above the text's centre, left of the centre.
    int lit = 0;
    // The text is centred on pixel (50, 100) and the window reaches ten pixels to each side. Only
    // full white counts, so blended edge pixels are left out.
    for (int y = 90; y < 110; ++y)
        for (int x = 40; x < 60; ++x) lit += pixel(p, {x, y}) == glm::ivec3(255) ? 1 : 0;
    EXPECT_GT(lit, 20) << "no digits drawn";
}

class LevelMapOf : public ::testing::TestWithParam<int> {};

TEST_P(LevelMapOf, HoldsTheChainTheTrafficAndTheFinishOfTheBuiltLevel) {
    const int level = GetParam();
    TempDir dir;
    RunOptions o;
    o.level = level;
    o.dataDir = (dir / "data").string();
    std::ostringstream err;
    int code = 0;
    auto session = startSession(o, true, err, code);
    ASSERT_NE(session, nullptr) << err.str();
    Engine& engine = *session->engine;
    engine.runFrame(1.0 / 60.0);
    const LevelMap map = readLevelMap(engine);
    const checkPoints* chain = engine.findObjectOfType<checkPoints>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(map.checkpoints.size(), chain->CheckPoints.size());
    for (std::size_t n = 0; n < map.checkpoints.size(); ++n) {
        const glm::vec3 at = chain->CheckPoints[n]->transform().position();
        // The map is flat: the world's x and z become its x and y, and the height is dropped.
        EXPECT_LT(glm::distance(map.checkpoints[n].centre(), glm::vec2(at.x, at.z)), 0.5f) << "checkpoint " << n + 1 << " out of its order";
    }
    EXPECT_EQ(map.traffic.size(), engine.findObjectsOfType<Traffic>().size());
    for (const auto& loop : map.traffic) EXPECT_GE(loop.markers.size(), 2u);
    // Jungle rivers end at a finish line, city canals in a harbour's parking bay.
    EXPECT_EQ(map.finishLine.has_value(), level % 2 == 1);
    EXPECT_EQ(map.parking.has_value(), level % 2 == 0);
    EXPECT_FALSE(map.obstacles.empty());

    const Picture picture = drawLevelMap(map, 300);
    EXPECT_EQ(std::max(picture.width, picture.height), 300);
}

// Level 1 stands for the odd levels with a finish line, 2 and 10 for the even ones with a parking
// bay.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMapOf, ::testing::Values(1, 2, 10));

TEST(LevelMapCommand, WritesAPngAndRefusesWhatItCannotDo) {
    TempDir dir;
    std::ostringstream err;
    ASSERT_EQ(writeLevelMap(4, dir / "map.png", 256, err), 0) << err.str();
    std::ifstream f(dir / "map.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    Picture picture;
    ASSERT_EQ(decodePicture(bytes, picture, 4096 * 4096), "");
    EXPECT_EQ(std::max(picture.width, picture.height), 256);

    std::ostringstream bad;
    EXPECT_EQ(writeLevelMap(11, dir / "eleven.png", 256, bad), 2);
    EXPECT_NE(bad.str().find("--level must be 1 to 10"), std::string::npos) << bad.str();
    std::ostringstream unwritable;
    // The parent folders do not exist, and the command must report that instead of creating them.
    EXPECT_EQ(writeLevelMap(1, dir / "no" / "such" / "folder.png", 256, unwritable), 2);
    EXPECT_NE(unwritable.str().find("cannot write"), std::string::npos) << unwritable.str();
}

}  // namespace
}  // namespace tw::testing
