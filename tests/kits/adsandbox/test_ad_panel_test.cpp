// The full-screen test ad panel with the AdMob sandbox raising its events on the main loop: the
// panel's buttons reached by path, the close button after its delay, the skip that forfeits a
// reward, the watched ad that earns it, and the headless close by itself.
#include "kits/adsandbox/test_ad_panel.hpp"

#include "kits/adsandbox/sandbox_debugger_panel.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"
#include "tests/kits/adsandbox/event_log.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

using adsandbox::AdFormat;

// Runs the panel inside a real engine, with the sandbox as its ad source and a manual clock that
// moves in step with the frames. A test loads an ad, shows it, plays some seconds and taps buttons
// found by their path. The SDK calls the panel as its presenter, and its events return through the
// panel's poster, so they reach the log while a frame runs. The panel must exist before the SDK is
// given its poster and pointer, and the SDK goes first at the end.
class TestAdPanelTest : public EngineTest {
protected:
    TestAdPanelTest() {
        GameObject& services = engine.createObject("Services");
        panel = &services.addComponent<adsandbox::TestAdPanel>();
        auto s = adsandbox::SandboxSettings::defaults(true);
        s.closeButtonDelaySeconds = 2;
        s.headlessCloseAfterSeconds = 5;
        sdk = std::make_unique<admob::MobileAdsSandbox>(s, clock);
        sdk->setRaiseAdEventsOnMainLoop(panel->poster());
        sdk->setPresenter(panel);
    }
    // Without this the log, declared after the SDK, would be destroyed before it, though the ad
    // handlers write to that log.
    ~TestAdPanelTest() override { sdk.reset(); }

    /// Frames for `s` seconds, the networks' clock moving with them.
    void play(double s) {
        // The added half rounds to the nearest frame: 2.1 s is 126 frames even if the product
        // comes out a hair below 126.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            clock->advance(1.0 / 60.0);
            // Draining before the frame lets that same frame run whatever the worker has just
            // posted.
            sdk->network().drain();
            frames(1);
        }
    }
    /// A loaded ad of `format`, its events logged.
    std::shared_ptr<admob::AdmobFullScreenAd> loaded(AdFormat format) {
        std::shared_ptr<admob::AdmobFullScreenAd> ad;
        auto keep = [&ad](std::shared_ptr<admob::AdmobFullScreenAd> a, std::optional<admob::AdError>) { ad = a; };
        // Only Rewarded is told apart. Any other format loads an interstitial.
        if (format == AdFormat::Rewarded) sdk->loadRewardedInterstitial("rewarded-unit", keep);
        else sdk->loadInterstitial("inter-unit", keep);
        // The callback writes to the local ad by reference, so the load has to end before this
        // function returns.
        play(1);
        EXPECT_TRUE(ad);
        ad->onAdFullScreenContentOpened.set([this] { log.add("opened"); });
        ad->onAdClicked.set([this] { log.add("clicked"); });
        ad->onAdFullScreenContentClosed.set([this] { log.add("closed"); });
        return ad;
    }
    // A missing object and an inactive one both give false, so a mistyped path would satisfy an
    // EXPECT_FALSE.
    bool active(const char* path) {
        GameObject* o = engine.findByPath(path);
        return o != nullptr && o->activeInHierarchy();
    }
    /// Taps the button at `path`, as a script's click does.
    void click(const char* path) {
        GameObject* o = engine.findByPath(path);
        // A failed assertion leaves only this helper, and the test that called it carries on.
        ASSERT_TRUE(o != nullptr && o->activeInHierarchy()) << path;
        o->getComponent<Button>()->onPointerClick();
    }

    adsandbox::TestAdPanel* panel = nullptr;
    std::shared_ptr<adsandbox::ManualSandboxClock> clock = std::make_shared<adsandbox::ManualSandboxClock>();
    std::unique_ptr<admob::MobileAdsSandbox> sdk;
    EventLog log;
};

TEST_F(TestAdPanelTest, AnInterstitialOffersCloseAfterItsDelayAndCountsClicks) {
    // Leaves closing to the buttons, so the 5 s headless close cannot end the ad in the middle of
    // a test.
    panel->closesByItself = false;
    auto ad = loaded(AdFormat::Interstitial);
    ad->show();
    play(0.1);
    EXPECT_TRUE(active("/TestAd"));
    EXPECT_EQ(engine.findByPath("/TestAd/Title")->getComponent<Text>()->text, "AdMob - Interstitial test ad");
    EXPECT_FALSE(active("/TestAd/Close"));
    click("/TestAd/Picture");
    // With the 0.1 s before it this makes 2.1 s, just past the 2 s delay of the close button. The
    // tap on the picture has not closed the ad.
    play(2);
    EXPECT_TRUE(active("/TestAd/Close"));
    EXPECT_FALSE(active("/TestAd/Skip"));
    click("/TestAd/Close");
    play(0.1);
    EXPECT_FALSE(active("/TestAd"));
    EXPECT_EQ(log.events(), (std::vector<std::string>{"opened", "clicked", "closed"}));
    for (std::thread::id id : log.threads()) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(TestAdPanelTest, ASkippedRewardedAdForfeitsItsRewardAndAWatchedOneEarnsIt) {
    panel->closesByItself = false;
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        log.clear();
        auto ad = loaded(AdFormat::Rewarded);
        ad->show([this](admob::Reward) { log.add("reward"); });
        play(2.1);
        EXPECT_TRUE(active("/TestAd/Skip"));
        EXPECT_FALSE(active("/TestAd/Close"));  // closed only once watched
        if (watch) {
            // Brings the ad to 5.1 s, when it counts as watched: Skip gives way to Close, and
            // closing now earns the reward.
            play(3);
            EXPECT_FALSE(active("/TestAd/Skip"));
            click("/TestAd/Close");
        } else {
            click("/TestAd/Skip");
        }
        // The tap only starts the close. Its events are posted and need a few frames to reach the
        // log.
        play(0.1);
        std::vector<std::string> expected{"opened"};
        if (watch) expected.push_back("reward");
        expected.push_back("closed");
        EXPECT_EQ(log.events(), expected);
    }
}

TEST_F(TestAdPanelTest, HeadlessTheAdClosesByItselfWhenItsTimeRunsOutEvenWithTimeStopped) {
    // The countdown must not depend on scaled game time, or a paused game would hold the ad open
    // for good.
    engine.time().setTimeScale(0);
    auto ad = loaded(AdFormat::Rewarded);
    ad->show([this](admob::Reward) { log.add("reward"); });
    play(4.9);
    EXPECT_TRUE(panel->showing());
    // With about 0.1 s left the text reads 1, so the countdown rounds up and does not show 0 while
    // the ad is still up.
    EXPECT_EQ(engine.findByPath("/TestAd/Countdown")->getComponent<Text>()->text, "1");
    play(0.2);
    EXPECT_FALSE(panel->showing());
    play(0.1);
    // An ad that closes by itself has run its full time, so it pays the reward just as a watched
    // one does.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"opened", "reward", "closed"}));
}

TEST_F(TestAdPanelTest, TheDebuggerScreenFollowsTheNetworkAndCloses) {
    auto& debugger = engine.findByPath("/Services")->addComponent<adsandbox::SandboxDebuggerPanel>();
    admob::MobileAdsSandbox* network = sdk.get();
    // The screen is given a function and not a text, so it can ask again as the network changes.
    // The function holds a plain pointer, so the SDK must outlive its use.
    debugger.open([network] { return network->debuggerText(); });
    EXPECT_NE(debugger.shownText().find("Initialisation: not started"), std::string::npos);
    auto ad = loaded(AdFormat::Interstitial);
    play(0.1);
    // The screen has not been opened again since the first check, so the new line shows that its
    // text was fetched anew while frames ran.
    EXPECT_NE(debugger.shownText().find("inter-unit: loaded"), std::string::npos) << debugger.shownText();
    click("/SandboxDebugger/Close");
    EXPECT_FALSE(debugger.isOpen());
    EXPECT_FALSE(active("/SandboxDebugger"));
}

}  // namespace
}  // namespace tw::testing
