// Losing the network in the middle of a level, through the real gameplay scene and the
// start-up services: the game freezes behind the no-internet screen, the ship stands still, and
// when the network is back the level goes on and an interstitial is asked for.
#include <glm/geometric.hpp>

#include "engine/ui/ui_layer.hpp"
#include "game/ads/ad_decision_log.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

inline const std::string kNoInternetScreen = "/ContinuesInternetConnectivityController/InternetConnectivityCanvas";

using OfflineWalk = LevelRun;

TEST_F(OfflineWalk, OfflineMidLevelFreezesThePlayAndComingBackLetsItGoOnWithAnInterstitial) {
    open(1, kCloseObjective + "key Up down\nwait 2\nreachability off\nwait 12\nreachability on\nwait 8\nkey Up up\n");
    ASSERT_TRUE(playUntil([this] { return engine().findByPath(kNoInternetScreen) != nullptr && shownNow(kNoInternetScreen); }, 10.0));
    EXPECT_EQ(engine().time().timeScale(), 0);

    // Frozen: the ship stays where it was, however long the screen is up.
    const glm::vec3 frozenAt = at(kShip).transform().position();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(glm::distance(at(kShip).transform().position(), frozenAt), 1e-4f);
    EXPECT_TRUE(shownNow(kNoInternetScreen));
    // The screen takes every tap: nothing of the level beneath (pause, controls) can be pressed.
    for (const glm::vec2 point : {glm::vec2(20, 20), glm::vec2(640, 360), glm::vec2(1260, 700), glm::vec2(1260, 20)}) {
        const GameObject* hit = uiRaycast(engine(), point, glm::vec2(1280, 720));
        while (hit != nullptr && hit != &at(kNoInternetScreen)) hit = hit->parent();
        EXPECT_NE(hit, nullptr) << "a tap at " << point.x << ", " << point.y << " reaches below the screen";
    }

    // Back online: within one check (a little over 4 s at 60 frames per second).
    const std::size_t before = AdDecisionLog::of(engine()).decisions().size();
    const auto screenDown = [this] { return !shownNow(kNoInternetScreen); };
    for (int i = 0; i < 60 * 14 && !screenDown(); ++i) frame();
    ASSERT_TRUE(screenDown());
    EXPECT_EQ(engine().time().timeScale(), 1);
    bool asked = false;
    const auto& decisions = AdDecisionLog::of(engine()).decisions();
    for (std::size_t i = before; i < decisions.size(); ++i)
        asked = asked || (decisions[i].request == AdRequest::Interstitial && decisions[i].forceAdmob == true);
    EXPECT_TRUE(asked);
    play(1.0);
    EXPECT_GT(glm::distance(at(kShip).transform().position(), frozenAt), 0.5f);
    finish();
}

}  // namespace
}  // namespace tw::testing
