// Levels failed through the real gameplay scene: by touching traffic, by the sixth contact after
// five obstacle hits, and by a danger contact that opens the real "GameOver" scene.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/level/hull_bar.hpp"
#include "game/gameflow/level/level_fail.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

using LevelFailWalk = LevelRun;

TEST_F(LevelFailWalk, TouchingTrafficFailsTheLevelTwoSecondsLater) {
    open(1, kCloseObjective + kStopInTheTrafficLane);
    frame();
    auto& boat = at("/Level1/TrafficBoat1").addComponent<TouchLog>();
    ASSERT_TRUE(playUntil([&] { return boat.first("Player").has_value(); }, 25.0)) << "the traffic boat never touched the ship";
    const double touched = *boat.first("Player");

    playTo(touched + 1.9);
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    playTo(touched + 2.1);
    EXPECT_TRUE(at(kFailedPanel).activeSelf());

    const auto d = finish();
    EXPECT_EQ(d["activeScene"], "GamePlay");
    EXPECT_FALSE(shown(d, "/Hud/ControlsCanvas"));
    EXPECT_FALSE(shown(d, "/Hud/LevelComplete"));
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(plays(d, "blast"), 0);
    EXPECT_EQ(events(d, "LevelFailEvent", 1), 1);
    EXPECT_EQ(events(d, "LevelCompleteEvent", 1), 0);
    EXPECT_TRUE(noCoins(d)) << pref(d, "Coins");
}

// The ship is run into level 3's first buoy and the river's bank beside it by its rigid body:
// rams by the keys glance off and touch the bank and the buoy several times each, so the count
// of contacts per ram would not be the test's to choose.
TEST_F(LevelFailWalk, SixthContactAfterFiveObstacleHitsFailsTheLevel) {
    open(3, kCloseObjective);
    play(0.5);
    GameObject& ship = at(kShip);
    const LevelFail& damage = require(ship.getComponent<LevelFail>(), "LevelFail");
    Rigidbody& body = require(ship.getComponent<Rigidbody>(), "Rigidbody");
    auto& contacts = ship.addComponent<TouchLog>();
    GameObject& fire = at(kShip + "/Fire");
    // From `from`, bow first along `heading` at 4 units per second, until the next contact.
    auto ram = [&](glm::vec3 from, glm::vec3 heading) {
        const std::size_t before = contacts.touches.size();
        ship.transform().setPosition(from);
        ship.transform().lookAt(from + heading);
        body.setAngularVelocity(glm::vec3(0.0f));
        body.setVelocity(heading * 4.0f);
        const bool hit = playUntil([&] { return contacts.touches.size() > before; }, 3.0);
        frame();
        return hit;
    };
    const glm::vec3 buoy = at("/Level3/Buoy1").transform().position();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(ram(buoy - glm::vec3(0, 0, 8), {0, 0, 1}));
        EXPECT_EQ(damage.powerLeft(), 5 - n);
    }
    EXPECT_EQ(contacts.touches.size(), 5u);
    for (const auto& t : contacts.touches) EXPECT_EQ(t.tag, "Obstacle");
    play(2.5);
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    EXPECT_TRUE(at("/Hud/ControlsCanvas").activeSelf());
    EXPECT_FALSE(fire.activeSelf());

    // The bank across the river from the buoy (to its east).
    const auto bank = raycast(engine(), buoy + glm::vec3(2, 0.5f, 0), {1, 0, 0}, 100.0f);
    ASSERT_TRUE(bank && bank->collider != nullptr && bank->collider->gameObject().compareTag("Obstacle")) << "no bank east of the buoy";
    ASSERT_TRUE(ram({bank->point.x - 8, 0, buoy.z}, {1, 0, 0}));
    const double hit = contacts.touches.back().time;
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    playTo(hit + 2.1);
    EXPECT_TRUE(at(kFailedPanel).activeSelf());

    const auto d = finish();
    EXPECT_TRUE(logged(d, "less power  0"));
    EXPECT_TRUE(logged(d, "powerEnding"));
    EXPECT_TRUE(shown(d, kShip + "/Fire"));
    EXPECT_EQ(plays(d, "blast"), 1);
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(events(d, "LevelFailEvent", 3), 1);
    EXPECT_TRUE(noCoins(d)) << pref(d, "Coins");
}

TEST_F(LevelFailWalk, TheHullBarDropsWithEachHitFlashesAndSounds) {
    open(3, kCloseObjective);
    play(0.5);
    GameObject& ship = at(kShip);
    Rigidbody& body = require(ship.getComponent<Rigidbody>(), "Rigidbody");
    const HullBar& bar = require(at("/Hud/ControlsCanvas/HullBar").getComponent<HullBar>(), "HullBar");
    const Image& fill = require(at("/Hud/ControlsCanvas/HullBar/Track/Fill").getComponent<Image>(), "Image");
    const Text& label = require(at("/Hud/ControlsCanvas/HullBar/Label").getComponent<Text>(), "Text");
    EXPECT_EQ(label.text, "HULL 5 / 5");
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
    auto& contacts = ship.addComponent<TouchLog>();
    const glm::vec3 buoy = at("/Level3/Buoy1").transform().position();
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        const std::size_t before = contacts.touches.size();
        ship.transform().setPosition(buoy - glm::vec3(0, 0, 8));
        ship.transform().lookAt(buoy);
        body.setAngularVelocity(glm::vec3(0.0f));
        body.setVelocity({0, 0, 4});
        ASSERT_TRUE(playUntil([&] { return contacts.touches.size() > before; }, 3.0));
        frame();
        EXPECT_EQ(bar.hitsLeft(), 5 - hit);
        EXPECT_EQ(label.text, "HULL " + std::to_string(5 - hit) + " / 5");
        EXPECT_FLOAT_EQ(fill.fillAmount, static_cast<float>(5 - hit) / 5.0f);
        EXPECT_TRUE(shownNow("/Hud/HitFlash")) << "no flash on the hit";
        play(0.5);
        EXPECT_FALSE(shownNow("/Hud/HitFlash")) << "the flash stays";
    }
    const auto d = finish();
    EXPECT_EQ(plays(d, "hull_hit"), 2);
}

TEST_F(LevelFailWalk, DangerContactOpensGameOverWithoutTheLoadingScreen) {
    open(3, kCloseObjective + "key Up down\n");
    frame();
    // No level places a "danger" object: a rock is put in the channel ahead of the ship.
    GameObject& rock = engine().createObject("Rocks");
    rock.setTag("danger");
    rock.transform().setPosition({0, 0, 20});
    rock.addComponent<BoxCollider>().size = {6, 4, 2};
    const Ref<TouchLog> contacts(at(kShip).addComponent<TouchLog>());
    std::vector<std::string> opened;
    engine().onSceneChanged([&](Scene& s) { opened.push_back(s.name()); });

    std::optional<double> hit;
    bool loadingShown = false;
    const bool gameOver = playUntil(
        [&] {
            if (contacts && !hit) hit = contacts->first("danger");
            if (const GameObject* loading = engine().findByPath("/Hud/Loading")) loadingShown = loadingShown || loading->activeInHierarchy();
            return engine().activeScene()->name() == "GameOver";
        },
        10.0);
    ASSERT_TRUE(hit) << "the ship never touched the rock";
    ASSERT_TRUE(gameOver);
    // The loading screen would hold the old scene for 5 s at least.
    EXPECT_LT(now() - *hit, 0.5);
    EXPECT_FALSE(loadingShown);
    EXPECT_EQ(opened, std::vector<std::string>{"GameOver"});

    const auto d = finish();
    EXPECT_EQ(d["scenes"], (nlohmann::json{"GameOver", "DontDestroyOnLoad"}));
    EXPECT_TRUE(shown(d, "/Canvas/Home"));
    EXPECT_EQ(pref(d, "GameOver"), "Crashed");
    EXPECT_EQ(pref(d, "Earning"), 0);
    EXPECT_EQ(plays(d, "level_fail"), 0);
    EXPECT_EQ(events(d, "LevelFailEvent", 3), 0);
}

}  // namespace
}  // namespace tw::testing
