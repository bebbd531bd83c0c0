// The rotating icon ad: its cycle over the slots that hold pictures, the re-copies that pick up
// late pictures, and when it stays hidden.
#include "game/remote/custom_native_ad_auto_loader.hpp"

#include "game/remote/should_game_play_native_be_shown.hpp"
#include "tests/game/remote/promotion_fixture.hpp"

namespace tw::testing {
namespace {

// Runs the small rotating ad against a catalogue that loads links and, depending on the test, some
// of five pictures. The catalogue is started first; then makeIcon builds an inactive ad with slots
// of its own, and activating it copies the pictures and starts a timed cycle. Tests watch the
// cycle through shownSlot, or end or prevent it by disabling, lost reachability or the policy
// switch.
class IconAdTest : public PromotionTest {
protected:
    IconAdTest() {
        makeCatalogue();
        serve("/links.json", R"({"Gameurl1": "https://x/1", "Gameurl2": "https://x/2", "Gameurl3": "https://x/3", "Gameurl4": "https://x/4"})");
    }
    // Returns the ad still inactive, so that a test can set fields before the first enabling uses
    // them. Each call points icon at the new ad, which is the one shownSlot and iconShown then
    // look at.
    CustomNativeAdAutoLoader& makeIcon() {
        icon = &makeInactive<CustomNativeAdAutoLoader>("IconAd");
        GameObject& root = icon->gameObject();
        icon->IconObject = engine.createObject("Icon", &root);
        icon->crossButton = engine.createObject("Cross", &root);
        icon->label = engine.createObject("Label", &root);
        icon->GameImageArray = slots(*icon->IconObject, 5);
        return *icon;
    }
    /// The slot on display (-1: none or several).
    int shownSlot() const {
        int shown = -1;
        for (std::size_t i = 0; i < icon->GameImageArray.size(); ++i)
            if (icon->GameImageArray[i]->gameObject().activeSelf()) {
                if (shown != -1) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
    bool iconShown() const { return icon->IconObject->activeSelf() && icon->crossButton->activeSelf() && icon->label->activeSelf(); }

    CustomNativeAdAutoLoader* icon = nullptr;
};

TEST_F(IconAdTest, WithPicturesInSlotsZeroAndTwoTheCycleSkipsTheEmptySlots) {
    servePicture("/icon0.png");
    servePicture("/icon2.png");
    startCatalogue();
    playFor(0.5);
    makeIcon().gameObject().setActive(true);
    const double start = now();
    // No frame has run since the activation, so enabling itself must show the icon.
    ASSERT_TRUE(iconShown());

    // (game time since enabling, slot on display) each time the display changes.
    std::vector<std::pair<double, int>> changes{{0.0, shownSlot()}};
    std::string lateSprite;
    double lateCopyAt = -1;
    while (now() - start < 13.0) {
        frame();
        // Stands in for a late download. The ad shows its own slots, so nothing changes on display
        // until it copies from the catalogue again.
        if (now() - start > 5.0 && catalogue->GameImageArray[1]->sprite.empty()) catalogue->GameImageArray[1]->sprite = "late/picture";
        if (lateCopyAt < 0 && icon->GameImageArray[1]->sprite == "late/picture") lateCopyAt = now() - start;
        // A slot hidden without a successor would be recorded as -1. Four entries without one mean
        // that the previous picture stays up during empty steps: game 1 until 4.2 s, not 4.0 s.
        if (shownSlot() != changes.back().second) changes.emplace_back(now() - start, shownSlot());
    }
    // Game 1 for 4 s, 0.2 s on the empty slot 1, game 3 for 4 s, 0.2 s each on slots 3 and 4,
    // game 1 again; the picture put into the catalogue at 5 s is copied at the step of slot 3
    // (8.2 s), so game 2 is shown in the next round (12.6 s).
    ASSERT_EQ(changes.size(), 4u) << ::testing::PrintToString(changes);
    const std::vector<std::pair<double, int>> expected{{0.0, 0}, {4.2, 2}, {8.6, 0}, {12.6, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Steps fall on whole frames of 1/64 s; 1.5 frames, about 0.023 s, allows for that and
        // stays far below the 0.2 s of an empty step.
        EXPECT_NEAR(changes[i].first, expected[i].first, 1.5 * kFrame) << i;
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
    }
    EXPECT_NEAR(lateCopyAt, 8.2, 1.5 * kFrame);
    EXPECT_EQ(icon->genaricUrl(), "https://x/2");
    icon->ShowGame();
    EXPECT_TRUE(linkOpened("https://x/2"));
}

TEST_F(IconAdTest, DisablingEndsTheCycleAndHidesTheIcon) {
    servePicture("/icon0.png");
    startCatalogue();
    playFor(0.5);
    makeIcon().gameObject().setActive(true);
    // The object stays active and only the component is disabled, so the component itself has to
    // hide the icon and cancel its steps.
    icon->setEnabled(false);
    EXPECT_FALSE(icon->IconObject->activeSelf());
    EXPECT_FALSE(icon->isInvoking());
}

TEST_F(IconAdTest, StaysHiddenWithoutReachabilityOrWithTheSwitchOff) {
    servePicture("/icon0.png");
    startCatalogue();
    playFor(0.5);
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "switch off" : "no network");
        // One cause per round: first no network with the switch on, then nullopt lifts the force
        // and the switch is off.
        reachability->force(reachable ? std::nullopt : std::optional(NetworkReachability::NotReachable));
        policy->showCustomNativeAdsFlag = !reachable;
        makeIcon();
        icon->IconObject->setActive(false);
        icon->crossButton->setActive(false);
        icon->label->setActive(false);
        icon->gameObject().setActive(true);
        playFor(1);
        EXPECT_FALSE(icon->IconObject->activeSelf());
        EXPECT_FALSE(icon->crossButton->activeSelf());
        EXPECT_FALSE(icon->isInvoking());
    }
}

TEST_F(IconAdTest, TheInPlayPanelFollowsTheSwitch) {
    for (bool on : {true, false}) {
        policy->showCustomNativeAdsFlag = on;
        auto& should = makeInactive<ShouldGamePlayNativeBeShown>(on ? "On" : "Off");
        should.customGamePlayNativePanel = engine.createObject("Panel", &should.gameObject());
        // Starts in the opposite state, so the check passes only if enabling really sets the
        // panel.
        should.customGamePlayNativePanel->setActive(!on);
        should.gameObject().setActive(true);
        EXPECT_EQ(should.customGamePlayNativePanel->activeSelf(), on);
    }
}

TEST_F(IconAdTest, ShowGameWithIdOpensLinksOneToFourOnly) {
    startCatalogue();
    playFor(0.25);
    makeIcon().gameObject().setActive(true);
    // Ids count from 0, so 3 opens the fourth link; 4 and -1 do not even reach the link opener.
    icon->ShowGameWithId(3);
    icon->ShowGameWithId(4);
    icon->ShowGameWithId(-1);
    ASSERT_EQ(links->requests().size(), 1u);
    EXPECT_EQ(links->requests()[0].url, "https://x/4");
}

TEST_F(IconAdTest, AnUnknownListFallsBackToTheLastValidOne) {
    startCatalogue();
    makeIcon().customPrmotionalListNo = 1;
    icon->gameObject().setActive(true);
    icon->gameObject().setActive(false);
    // The container's arrays have two entries, so 7 is out of range, and the next enabling keeps
    // the 1 from before.
    icon->customPrmotionalListNo = 7;
    icon->gameObject().setActive(true);
    EXPECT_EQ(icon->listNoToGo(), 1);
}

}  // namespace
}  // namespace tw::testing
