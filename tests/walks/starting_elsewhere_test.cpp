// Runs that do not start at the start-up scene (--scene, --level, the script's load) have the same
// run-long services as a normal run, once each; and a normal start hands over from the start-up
// scene to the splash and on to "Menu".
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/engine.hpp"
#include "engine/setup/engine_types.hpp"
#include "game/game.hpp"
#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

using StartingElsewhere = Walk;

// Exactly one is required, so a service that was never created (0) and one created twice (2) both
// fail, and the path in the message tells which.
void expectOneOfEachService(const nlohmann::json& d) {
    for (const char* path : {"/Data_Container", "/SoundManager", "/DebugLogExtensions", "/WaitRoutineExtensions"})
        EXPECT_EQ(Walk::count(d, path), 1) << path;
}

TEST_F(StartingElsewhere, AnySceneGetsTheRunLongServices) {
    for (const char* scene : {"VehicleSelect", "GamePlay", "MainMenu", "Demo"}) {
        SCOPED_TRACE(scene);
        const auto d = runFresh("wait 0.1\n", scene);
        EXPECT_EQ(d["activeScene"], scene);
        expectOneOfEachService(d);
    }
}

TEST_F(StartingElsewhere, VehicleSelectionClicksAndSellsThroughTheServices) {
    // The 500 coins are exactly the price of Ship1, the ship one Next away: buying it leaves 500 -
    // 500 = 0, and the two clicks, Next and Buy, account for the two sounds.
    const auto d = runFresh("set-pref Coins int 500\nclick /Canvas/Next\nclick /Canvas/Buy\nwait 0.1\n", "VehicleSelect");
    EXPECT_EQ(plays(d, "click"), 2);
    EXPECT_EQ(pref(d, "Coins"), 0);
    EXPECT_EQ(pref(d, "VehicleBuy1"), 1);
}

TEST_F(StartingElsewhere, LoadingScenesKeepsOneSetOfServices) {
    // Startup is loaded a second time here, after the normal start has already been through it, so
    // services made anew on each pass would show up as a count above 1.
    const auto d = runFresh(kAnswerConsent + "wait 3\nload Startup\nwait 3\nload VehicleSelect\nframes 2\nclick /Canvas/Next\nwait 0.1\n");
    EXPECT_EQ(d["activeScene"], "VehicleSelect");
    expectOneOfEachService(d);
    EXPECT_EQ(plays(d, "click"), 1);
}

TEST_F(StartingElsewhere, LevelOptionGoesStraightIntoThatLevel) {
    RunOptions o;
    o.level = 8;
    o.frames = 2;
    o.dataDir = (dir / "level").string();
    o.dumpState = (dir / "level.json").string();
    std::ostringstream err;
    // Fatal on failure, because the lines below parse the state dump that this run writes.
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    std::ifstream f(dir / "level.json");
    const auto d = nlohmann::json::parse(f);
    EXPECT_EQ(d["activeScene"], "GamePlay");
    EXPECT_EQ(pref(d, "Selected_level"), 8);
    EXPECT_EQ(text(d, "/Hud/ObjectiveDialog/Time"), "130");  // level 8's allowance
    expectOneOfEachService(d);

    // The nearest values outside each end of 1 to 10; the other options stay as set above, so only
    // the level can cause the refusal.
    for (int outside : {0, 11}) {
        o.level = outside;
        std::ostringstream refused;
        EXPECT_EQ(runHeadless(o, refused), 2);
        EXPECT_NE(refused.str().find("--level must be 1 to 10"), std::string::npos) << refused.str();
    }
}

TEST(StartUp, HandsOverToTheSplashWhichLoadsMenu) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(1000, false));
    registerEngineTypes();
    registerGame(engine);
    engine.prefs().setInt("IsConsentSetted", 1);  // a later launch: no consent panel
    std::vector<std::string> loaded;
    // Registered before the first load, otherwise "Startup" would be missing from the list.
    engine.onSceneChanged([&](Scene& s) { loaded.push_back(s.name()); });
    engine.loadScene(startScene());
    // 240 steps of 1/60 s make four seconds of game time, however fast the machine runs them.
    for (int i = 0; i < 4 * 60; ++i) engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Startup", "Splash", "Menu"}));
}

}  // namespace
}  // namespace tw::testing
