// The MAX sandbox on a manual clock: initialisation, loads by unit with their latencies and
// failures, events always on the worker thread, the show / hide / reward flow, and banners that
// load on creation and refresh while shown.
#include "kits/max_sandbox/max_sandbox.hpp"

#include <gtest/gtest.h>

#include "kits/adsandbox/sandbox_tally.hpp"
#include "tests/kits/adsandbox/event_log.hpp"

namespace tw::testing {
namespace {

using adsandbox::AdFormat;
using max::MaxAdInfo;
using max::MaxErrorInfo;
using max::MaxSandbox;

// Runs the sandbox on a clock that moves only when a test moves it, and checks the events its
// listeners write to a log as short lines of text. The sandbox is built at the first sdk() call,
// so tests change settings before that call. After it, pass() moves time on and waits for the
// worker thread, so that the log is complete when it is compared. The later tests put in a
// presenter of their own to decide when an ad closes.
class MaxSandboxTest : public ::testing::Test {
protected:
    MaxSandbox& sdk() {
        if (!sdk_) {
            sdk_ = std::make_unique<MaxSandbox>(settings, clock);
            listen(sdk_->interstitial, "inter");
            listen(sdk_->rewarded, "rewarded");
            sdk_->banner.onAdLoaded.set([this](std::string u, MaxAdInfo) { log.add("banner loaded " + u); });
            sdk_->banner.onAdRevenuePaid.set([this](std::string u, MaxAdInfo i) {
                // std::to_string writes six decimals, so a revenue of 0.004 is logged as 0.004000.
                log.add("banner paid " + u + " " + std::to_string(i.revenue));
            });
            sdk_->banner.onAdLoadFailed.set([this](std::string, MaxErrorInfo e) { log.add("banner failed " + max::errorCodeName(e.code)); });
        }
        return *sdk_;
    }
    // The name is captured by value because the listeners outlive this call. Load failures are
    // logged by number and display failures by name, which is why tests expect "failed 204" but
    // "display failed FullscreenAdNotReady".
    void listen(max::MaxFullScreenEvents& e, std::string name) {
        e.onAdLoaded.set([this, name](std::string, MaxAdInfo) { log.add(name + " loaded"); });
        e.onAdLoadFailed.set([this, name](std::string, MaxErrorInfo i) { log.add(name + " failed " + std::to_string(i.code)); });
        e.onAdDisplayed.set([this, name](std::string, MaxAdInfo) { log.add(name + " displayed"); });
        e.onAdDisplayFailed.set([this, name](std::string, MaxErrorInfo i, MaxAdInfo) {
            log.add(name + " display failed " + max::errorCodeName(i.code));
        });
        e.onAdRevenuePaid.set([this, name](std::string, MaxAdInfo i) {
            log.add(name + " revenue " + std::to_string(i.revenue) + " " + i.revenuePrecision);
        });
        e.onAdReceivedReward.set([this, name](std::string, max::MaxReward r, MaxAdInfo) { log.add(name + " reward " + r.label); });
        e.onAdHidden.set([this, name](std::string, MaxAdInfo) { log.add(name + " hidden"); });
    }
    // The clock has to move before the drain, or work that falls due in this step would not be
    // waited for. pass(0) moves no time and just delivers what is already queued.
    void pass(double seconds) {
        clock->advance(seconds);
        sdk().network().drain();
    }
    // Ends the sandbox while the log its listeners write to still exists.
    ~MaxSandboxTest() override { sdk_.reset(); }

    adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(false);
    std::shared_ptr<adsandbox::ManualSandboxClock> clock = std::make_shared<adsandbox::ManualSandboxClock>();
    EventLog log;
    std::unique_ptr<MaxSandbox> sdk_;
};

TEST_F(MaxSandboxTest, InitialisesAfterTheDelayOnlyWithAKey) {
    // Atomic because the callback sets it on the worker thread; -1 means that no callback has
    // come.
    std::atomic<int> ok{-1};
    sdk().onSdkInitialized.set([&](max::MaxSdkConfiguration c) { ok = c.isSuccessfullyInitialized; });
    sdk().setSdkKey("key");
    sdk().initializeSdk();
    sdk().initializeSdk();  // ignored
    pass(0.4);
    EXPECT_EQ(ok, -1);
    // 0.4 s was too early and 0.6 s in all is enough, so the delay lies between the two.
    pass(0.2);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(sdk().isInitialized());

    // A second sandbox on the same clock. pass() drains only the fixture's own, so this one is
    // advanced and drained by hand.
    MaxSandbox keyless(settings, clock);
    std::atomic<int> keylessOk{-1};
    keyless.onSdkInitialized.set([&](max::MaxSdkConfiguration c) { keylessOk = c.isSuccessfullyInitialized; });
    keyless.initializeSdk();
    clock->advance(1);
    keyless.network().drain();
    // A missing key is still reported through the callback, as 0, rather than leaving the caller
    // waiting.
    EXPECT_EQ(keylessOk, 0);
    EXPECT_FALSE(keyless.isInitialized());
}

TEST_F(MaxSandboxTest, FiveFailuresInARowThenAFillWithNoSecondLoadMeanwhile) {
    settings.format(AdFormat::Interstitial).failNext = 5;
    for (int i = 0; i < 5; ++i) {
        sdk().loadInterstitial("I");
        sdk().loadInterstitial("I");  // under way: no second load
        pass(0.5);
    }
    // Ten load calls give five events, because the second call of each pair falls while the first
    // load is pending. The five failures asked for are then used up, and the next load fills.
    EXPECT_EQ(log.events(), std::vector<std::string>(5, "inter failed 204"));
    sdk().loadInterstitial("I");
    pass(0.5);
    EXPECT_EQ(log.events().back(), "inter loaded");
    EXPECT_TRUE(sdk().isInterstitialReady("I"));
    EXPECT_FALSE(sdk().isRewardedAdReady("I"));  // a unit is of one format
}

TEST_F(MaxSandboxTest, EventsNeverComeOnTheCallingThread) {
    sdk().loadInterstitial("I");
    // This failure waits for no latency, so it is logged ahead of the load that was asked for
    // first.
    sdk().showInterstitial("not-loaded");
    pass(0.5);
    ASSERT_EQ(log.events(), (std::vector<std::string>{"inter display failed FullscreenAdNotReady", "inter loaded"}));
    for (std::thread::id id : log.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(MaxSandboxTest, ARewardedAdShowsPaysInDollarsRewardsAndHides) {
    settings.format(AdFormat::Rewarded).revenue = 0.004;
    settings.format(AdFormat::Rewarded).precision = "exact";
    // With no presenter set, the ad closes by itself after these 6 seconds.
    settings.headlessCloseAfterSeconds = 6;
    sdk().loadRewardedAd("R");
    pass(0.5);
    log.clear();
    sdk().showRewardedAd("R");
    // The unit stops being ready in the show call itself, before any event has been delivered.
    EXPECT_FALSE(sdk().isRewardedAdReady("R"));
    pass(0);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue 0.004000 exact"}));
    sdk().showRewardedAd("R");  // on screen already: not ready
    pass(6);
    // The refused second show is queued at once, while the reward and the hiding wait for the 6
    // seconds, so the failure comes between them and the revenue.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue 0.004000 exact",
                                                      "rewarded display failed FullscreenAdNotReady", "rewarded reward coins",
                                                      "rewarded hidden"}));
    // Hidden: the unit loads again.
    sdk().loadRewardedAd("R");
    pass(0.5);
    EXPECT_TRUE(sdk().isRewardedAdReady("R"));
}

TEST_F(MaxSandboxTest, BannersLoadOnCreationAndRefreshWhileShown) {
    settings.bannerRefreshSeconds = 30;
    sdk().setScreenDpi(480);
    sdk().createBanner("B", max::BannerPosition::TopCenter);
    // A banner 50 units high at 160 dpi is 50 * 480 / 160 = 150 pixels at this density.
    EXPECT_EQ(sdk().bannerHeightPixels("B"), 150);
    EXPECT_EQ(sdk().bannerHeightPixels("nothing"), 0);
    pass(0.5);
    EXPECT_EQ(log.events(), std::vector<std::string>{"banner loaded B"});  // hidden: unpaid
    sdk().showBanner("B");
    // This step reaches the refresh, which starts a load; the half second after it covers the
    // load's latency.
    pass(30);
    pass(0.5);
    // Two loads but one payment: the first load came while the banner was hidden, and showing it
    // later did not pay for it.
    EXPECT_EQ(log.events(), (std::vector<std::string>{"banner loaded B", "banner loaded B", "banner paid B 0.004000"}));
    sdk().stopBannerAutoRefresh("B");
    // Long enough for a refresh and its load, so an unchanged count proves that the refresh had
    // stopped.
    pass(30.5);
    EXPECT_EQ(log.events().size(), 3u);
    sdk().startBannerAutoRefresh("B");
    sdk().network().failNextLoads(AdFormat::Banner, 1);
    pass(30);
    pass(0.5);
    EXPECT_EQ(log.events().back(), "banner failed NoFill");
    sdk().destroyBanner("B");
    // More than two refresh intervals; the count stays at the three events from before plus the
    // failure.
    pass(61);
    EXPECT_EQ(log.events().size(), 4u);
    EXPECT_FALSE(sdk().bannerVisible("B"));
}

/// Keeps the callbacks of the ad it is given, closing it only when told.
class HoldingPresenter : public adsandbox::TestAdPresenter {
public:
    bool present(const adsandbox::TestAdRequest&, adsandbox::TestAdCallbacks c) override {
        callbacks = std::move(c);
        // Reported from inside present(), so the ad counts as displayed at once and stays up until
        // a test calls closed.
        callbacks.shown();
        return true;
    }
    adsandbox::TestAdCallbacks callbacks;
};

TEST_F(MaxSandboxTest, APanelClosingAfterTheSdkEndedReportsToNobody) {
    HoldingPresenter holding;
    sdk().setPresenter(&holding);
    sdk().loadInterstitial("I");
    pass(0.5);
    sdk().showInterstitial("I");
    pass(0);
    const auto before = log.events();
    EXPECT_EQ(before.size(), 3u);  // loaded, displayed, revenue
    // The presenter still has its callbacks after this, so the calls below reach a sandbox that no
    // longer exists.
    sdk_.reset();
    holding.callbacks.clicked();
    holding.callbacks.closed(false);  // no crash, no event
    EXPECT_EQ(log.events(), before);
}

TEST_F(MaxSandboxTest, TheProcessTallyCountsShowsRevenueAndShownBanners) {
    adsandbox::SandboxTally& tally = adsandbox::SandboxTally::process();
    // The tally is shared by the whole process, so counts left by other tests have to be cleared
    // first.
    tally.reset();
    HoldingPresenter holding;
    sdk().setPresenter(&holding);
    sdk().loadRewardedAd("R");
    pass(1);
    sdk().showRewardedAd("R");
    // Checked without pass(): the tally changes during the show call and does not wait for the
    // worker thread.
    EXPECT_EQ(tally.fullScreenUp(AdFormat::Rewarded), 1);
    holding.callbacks.closed(true);
    EXPECT_EQ(tally.fullScreenUp(AdFormat::Rewarded), 0);
    EXPECT_EQ(tally.of(AdFormat::Rewarded).shows, 1u);
    EXPECT_DOUBLE_EQ(tally.of(AdFormat::Rewarded).revenue, 0.004);

    sdk().createBanner("B", max::BannerPosition::TopCenter);
    pass(0.5);
    EXPECT_EQ(tally.bannersVisible(), 0);
    EXPECT_EQ(tally.of(AdFormat::Banner).shows, 0u);  // a hidden banner's load is not an impression
    sdk().showBanner("B");
    EXPECT_EQ(tally.bannersVisible(), 1);
    // Destroyed while still shown: this alone must take the banner off the visible count, with no
    // hide call before it.
    sdk().destroyBanner("B");
    EXPECT_EQ(tally.bannersVisible(), 0);
    EXPECT_EQ(tally.of(AdFormat::Banner).loads, 1u);
}

TEST_F(MaxSandboxTest, TheDebuggerShowsEveryUnit) {
    sdk().createBanner("B", max::BannerPosition::TopLeft);
    sdk().loadRewardedAd("R");
    pass(0.5);
    const std::string text = sdk().debuggerText();
    // The banner was never shown, yet auto-refresh is already on: it starts out that way on
    // creation.
    EXPECT_NE(text.find("B (BANNER): hidden, auto-refresh; last: banner loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("R (REWARDED): ready; last: loaded"), std::string::npos) << text;
}

}  // namespace
}  // namespace tw::testing
