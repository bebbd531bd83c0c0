// The main menu: level buttons up to the saved unlock value, choosing a level, the store links,
// the services reached by type, the name dialog and greeting, and the entrance motions.
#include <map>

#include "engine/platform/link_opener.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/ad_policy.hpp"
#include "game/ads/coin_store.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/gameflow/menus/menu_tween_animation.hpp"
#include "game/gameflow/menus/play.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

// Drives the menu by calling its button handlers directly and reading back what they leave behind:
// active flags, saved preferences, recorded link requests and log lines. MenuTest wires a menu to
// ten locked level buttons and a hidden loader, so an unlocked button or a shown loader must come
// from the handler under test. Two stub services come and go as live singletons to show how the
// menu finds them by interface. NameDialogTest wires the name dialog and the entrance motions to
// the same objects, sets the preferences before opening, and then lets time run to check where
// things end up.
class MenuTest : public FlowTest {
protected:
    MenuTest() {
        services();
        links = std::make_shared<RecordingLinkOpener>(log, StoreLinkSettings{"com.tidewater.test", "market://details?id={package}",
                                                                          "https://store.example/apps?id={package}",
                                                                          "https://store.example/dev?id=Tidewater", true});
        // The test keeps its own pointer to the opener it hands to the engine, so the requests can
        // be read after the menu has made them.
        engine.provide<LinkOpener>(links);
        menu = &make<play>("Menu");
        menu->main_menu_screen = object("MainMenu");
        GameObject& levels = object("LevelSelection");
        levels.setActive(false);
        menu->level_selection = levels;
        // Level numbers start at 1 but the lists at 0, so level n is buttons[n - 1].
        for (int n = 1; n <= 10; ++n) {
            auto& button = make<Button>("Level" + std::to_string(n), &levels);
            // Locked from the start, so usable() counts just the buttons the menu itself has
            // unlocked.
            button.interactable = false;
            menu->level.emplace_back(button.gameObject());
            buttons.push_back(&button);
        }
        GameObject& policy = object("PolicyPanel");
        policy.setActive(false);
        menu->PolicyPanel = policy;
        GameObject& screen = object("Loading");
        // Hidden until the menu starts a load, which makes its active flag the sign that a level
        // choice was accepted.
        screen.setActive(false);
        loader = &screen.addComponent<SceneLoader>();
        menu->_sceneLoader = *loader;
    }

    int usable() const {
        int n = 0;
        for (const Button* b : buttons) n += b->interactable ? 1 : 0;
        return n;
    }

    std::shared_ptr<RecordingLinkOpener> links;
    play* menu = nullptr;
    std::vector<Button*> buttons;
    SceneLoader* loader = nullptr;
};

TEST_F(MenuTest, OnAFreshInstallOnlyLevelOneCanBePlayed) {
    // playButton runs the unlock check as it opens the screen. With nothing saved, the check still
    // opens level 1.
    menu->playButton();
    EXPECT_FALSE(menu->main_menu_screen->activeSelf());
    EXPECT_TRUE(menu->level_selection->activeSelf());
    EXPECT_EQ(usable(), 1);
    EXPECT_TRUE(buttons[0]->interactable);
    EXPECT_TRUE(logged(LogLevel::Info, "LevelUnlo0ck1"));

    // A locked level is refused before anything is saved or the loader is shown.
    menu->PlayLevel(2);
    EXPECT_FALSE(engine.prefs().hasKey("Selected_level"));
    EXPECT_FALSE(loader->gameObject().activeSelf());

    menu->PlayLevel(1);
    EXPECT_EQ(engine.prefs().getInt("Selected_level"), 1);
    EXPECT_EQ(loader->sceneName_s, "VehicleSelect");
    EXPECT_TRUE(loader->gameObject().activeSelf());
    frames(1);
    // Three handler calls give three clicks, so the refused PlayLevel(2) clicks as well.
    EXPECT_EQ(clicks(), 3);
}

TEST_F(MenuTest, OpeningLevelsWithoutTheCheckLeavesEveryLevelLocked) {
    // This way in skips the check, so the unlock value stays 0 and PlayLevel refuses even level 1.
    menu->lvlmodebtn();
    EXPECT_TRUE(menu->level_selection->activeSelf());
    EXPECT_EQ(menu->playerPrefUnlockValue, 0);
    for (int n = 1; n <= 10; ++n) menu->PlayLevel(n);
    EXPECT_FALSE(engine.prefs().hasKey("Selected_level"));
    EXPECT_FALSE(loader->gameObject().activeSelf());
}

TEST_F(MenuTest, AllTenLevelsOnceUnlockedAndTheCheckNeverLocksAgain) {
    engine.prefs().setInt("unlockLevel", 10);
    menu->level_selection_initaliztion();
    EXPECT_EQ(usable(), 10);
    // Lowering the saved value from 10 to 3 shows that levelCheck reads it afresh but only ever
    // unlocks: the value becomes 3 while the ten buttons stay usable.
    engine.prefs().setInt("unlockLevel", 3);
    menu->levelCheck();
    EXPECT_EQ(usable(), 10);
    EXPECT_EQ(menu->playerPrefUnlockValue, 3);
}

TEST_F(MenuTest, BackButtonsReturnToTheMainMenu) {
    menu->playButton();
    // Level selection and the policy panel are both open here, so a single backButton call has to
    // close the two of them.
    menu->OpenPolicy();
    menu->backButton();
    EXPECT_TRUE(menu->main_menu_screen->activeSelf());
    EXPECT_FALSE(menu->level_selection->activeSelf());
    EXPECT_FALSE(menu->PolicyPanel->activeSelf());
    EXPECT_FALSE(menu->inLevelSelection);
}

TEST_F(MenuTest, RateOpensThisAppsStorePageAndQuitEndsTheRun) {
    // Package_Name is static and outlives the test. It is put back before the first ASSERT,
    // because a failing ASSERT returns at once and would leave the changed name to later tests.
    const std::string saved = Constant::Package_Name;
    Constant::Package_Name = "com.tidewater.shipdriving";
    menu->OnRateUsMarket();
    Constant::Package_Name = saved;
    ASSERT_EQ(links->requests().size(), 1u);
    // The {package} slot is filled from Constant::Package_Name, not from the com.tidewater.test
    // given in the fixture's link settings.
    EXPECT_EQ(links->requests()[0].url, "market://details?id=com.tidewater.shipdriving");
    menu->Yes();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, StoreAndMoreGamesSkipTheirAbsentServices) {
    // The fixture creates neither service, so each handler logs its message and returns without
    // requesting a link.
    menu->OpenStore();
    menu->MoreAppsClick();
    EXPECT_TRUE(links->requests().empty());
    EXPECT_TRUE(logged(LogLevel::Info, "OpenStore: no coin store"));
    EXPECT_TRUE(logged(LogLevel::Info, "MoreAppsClick: no ad policy"));
    EXPECT_EQ(play::Instance(), menu);
}

/// Stands in for the coin store, a single instance reached through its interface.
class StubStore;
using StubStoreBase = Singleton<StubStore, CoinStore>;
// The alias, made possible by the forward declaration, gives TW_COMPONENT a base name without a
// comma; the macro would read Singleton<StubStore, CoinStore> as two arguments.
class StubStore : public StubStoreBase {
    TW_COMPONENT(StubStore, StubStoreBase)
public:
    int opened = 0;
    void OpenWatchVideoStore() override { ++opened; }
    void WatchVideoSuccess(int) override {}
    int offerCount() const override { return 0; }
};

/// Stands in for the ad policy, with its promotions switch.
class StubPolicy;
using StubPolicyBase = Singleton<StubPolicy, AdPolicy>;
class StubPolicy : public StubPolicyBase {
    TW_COMPONENT(StubPolicy, StubPolicyBase)
public:
    // Off at first, so a test can tell a policy that is present but declines from one that is
    // absent.
    bool promotions = false;
    bool showCustomNativeAds() const override { return promotions; }
    void ShowInterstitialAd(bool, bool) override {}
    bool ShowRewardedAd(bool) override { return false; }
    bool IsInternetAvailable() const override { return true; }
};

TEST_F(MenuTest, TheStoreButtonOpensTheCoinStoreOnceOneIsLive) {
    auto& store = make<StubStore>("Store");
    menu->OpenStore();
    EXPECT_EQ(store.opened, 1);
    EXPECT_FALSE(logged(LogLevel::Info, "OpenStore: no coin store"));
    // Disabling the component is enough to take it out of the lookup, although the object still
    // exists: the count stays at 1 and the absent-service message appears.
    store.setEnabled(false);
    menu->OpenStore();
    EXPECT_EQ(store.opened, 1);
    EXPECT_TRUE(logged(LogLevel::Info, "OpenStore: no coin store"));
}

TEST_F(MenuTest, MoreGamesFollowsThePromotionsSwitchOfTheLivePolicy) {
    auto& policy = make<StubPolicy>("Policy");
    // The policy is found but its switch is off, so no link is requested and, as checked below, no
    // absent-service message is logged.
    menu->MoreAppsClick();
    EXPECT_TRUE(links->requests().empty());
    policy.promotions = true;
    menu->MoreAppsClick();
    ASSERT_EQ(links->requests().size(), 1u);
    EXPECT_EQ(links->requests()[0].url, "https://store.example/dev?id=Tidewater");
    EXPECT_FALSE(logged(LogLevel::Info, "MoreAppsClick: no ad policy"));
    // Deactivating the object hides the service from the menu too. The promotions switch is still
    // on, so the request count staying at 1 comes from the failed lookup.
    policy.gameObject().setActive(false);
    menu->MoreAppsClick();
    EXPECT_EQ(links->requests().size(), 1u);
    EXPECT_TRUE(logged(LogLevel::Info, "MoreAppsClick: no ad policy"));
}

// The user component and the motions share the same dialog and button group, so the tests see
// their combined effect. Things start at kOff, and the group and greeting start inactive, so a
// change of position or active flag shows which path the menu took.
class NameDialogTest : public FlowTest {
protected:
    NameDialogTest() {
        auto place = [&](const char* name, glm::vec3 at, bool active) {
            GameObject& o = object(name);
            o.transform().setLocalPosition(at);
            o.setActive(active);
            return &o;
        };
        GameObject* nameDialog = place("NameDialog", kOff, true);
        GameObject* group = place("Buttons", kOff, false);
        GameObject* greeting = place("Greeting", kOff, false);
        for (const char* b : {"Play", "Settings", "RateUs", "MoreApps"}) buttonsOf[b] = place(b, kOff, true);

        user = &make<GettingUserName>("User");
        user->inputusername = make<InputField>("Input");
        user->txtusername = make<Text>("GreetingText");
        user->Dialaogeuseername = *nameDialog;
        user->Dialaogemainmenue = *group;
        user->panalusername = *greeting;

        GameObject& o = object("Motions");
        o.setActive(false);  // fields first, as a scene file sets them
        motions = &o.addComponent<MenuTweenAnimation>();
        motions->Playbtn = *buttonsOf["Play"];
        motions->Settingbtn = *buttonsOf["Settings"];
        motions->RateUsbtn = *buttonsOf["RateUs"];
        motions->Moreappsbtn = *buttonsOf["MoreApps"];
        motions->Dialaogeusername = *nameDialog;
        motions->Dialaogemainmenue = *group;
        motions->SettingDialouge = object("SettingsDialog");
        // Each button has its own target height, so a button sent to another's place would fail
        // the position checks.
        motions->PlaybtnOnPos = {0, 60, 0};
        motions->SettingbtnOnPos = {0, -40, 0};
        motions->RateUsbtnOnPos = {0, -140, 0};
        motions->MoreappsbtnOnPos = {0, -240, 0};
        motions->DialaogeusernameOnPos = kOn;
        motions->DialaogemainmenueOnPos = kOn;
    }
    /// Starts the menu (the motions' start runs in the next frame).
    void open() {
        motions->gameObject().setActive(true);
        frames(1);
    }
    // The name must be one of the four placed buttons, since operator[] adds a null entry for an
    // unknown key.
    glm::vec3 at(const char* name) { return buttonsOf[name]->transform().localPosition(); }

    // Positions are compared for exact equality with these two values, so a motion has to land
    // precisely on its target, not just near it.
    static constexpr glm::vec3 kOff{-900, 0, 0};
    static constexpr glm::vec3 kOn{0, 0, 0};
    GettingUserName* user = nullptr;
    MenuTweenAnimation* motions = nullptr;
    std::map<std::string, GameObject*> buttonsOf;
};

TEST_F(NameDialogTest, TheFirstVisitSlidesTheNameDialogInOnceAndRecordsIt) {
    open();
    // The greeting is a fixed prefix followed by the saved name, and no name is saved yet.
    EXPECT_EQ(user->txtusername->text, "Helo ");
    // The visit is recorded on opening, before any name has been confirmed.
    EXPECT_EQ(engine.prefs().getInt("NameEnter"), 1);
    EXPECT_FALSE(user->Dialaogemainmenue->activeSelf());
    seconds(1.1);
    EXPECT_EQ(user->Dialaogeuseername->transform().localPosition(), kOn);
    EXPECT_EQ(at("Play"), kOff);  // no entrance until the name is confirmed

    user->inputusername->setText("Ahab");
    // Confirming takes the text from the input field, saves it, rebuilds the greeting and shows
    // the button group.
    user->GettingSettingUsername();
    EXPECT_EQ(user->txtusername->text, "Helo Ahab");
    EXPECT_EQ(engine.prefs().getString("UserName"), "Ahab");
    EXPECT_TRUE(user->Dialaogemainmenue->activeSelf());
    EXPECT_TRUE(user->panalusername->activeSelf());
    EXPECT_TRUE(logged(LogLevel::Info, "user enterAhab"));
}

TEST_F(NameDialogTest, LaterVisitsRunTheEntranceOneButtonAfterAnother) {
    // Both keys are needed: the flag makes this a later visit, and the name fills the greeting.
    engine.prefs().setInt("NameEnter", 1);
    engine.prefs().setString("UserName", "Ahab");
    open();
    EXPECT_EQ(user->txtusername->text, "Helo Ahab");
    EXPECT_TRUE(user->Dialaogemainmenue->activeSelf());
    EXPECT_TRUE(user->panalusername->activeSelf());
    EXPECT_EQ(user->Dialaogeuseername->transform().localPosition(), kOff);
    seconds(0.3);  // more games is on its way; play has not left
    EXPECT_NE(at("MoreApps"), kOff);
    EXPECT_EQ(at("Play"), kOff);
    // With the 0.3 seconds above, 2.8 seconds have passed since opening, by which time the last
    // button, play, has landed too.
    seconds(2.5);
    EXPECT_EQ(at("MoreApps"), glm::vec3(0, -240, 0));
    EXPECT_EQ(at("RateUs"), glm::vec3(0, -140, 0));
    EXPECT_EQ(at("Settings"), glm::vec3(0, -40, 0));
    EXPECT_EQ(at("Play"), glm::vec3(0, 60, 0));

    // One call sends the four buttons back. The fixture sets no off positions, so they go to the
    // origin and not to kOff.
    motions->ResetPlaybtn();
    seconds(3.1);
    for (const char* b : {"Play", "Settings", "RateUs", "MoreApps"}) EXPECT_EQ(at(b), glm::vec3(0.0f)) << b;  // their off positions
}

}  // namespace
}  // namespace tw::testing
