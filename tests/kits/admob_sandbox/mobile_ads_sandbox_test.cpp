// The AdMob sandbox on a manual clock: loads that end after their latency, forced failures and
// fill rates drawn from the seed, events on the worker thread or through the main-loop queue,
// the show / close / reward flow, and banners with their heights and refreshes.
#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"

#include <gtest/gtest.h>

#include "engine/threads/main_loop_queue.hpp"
#include "kits/adsandbox/sandbox_tally.hpp"
#include "tests/kits/adsandbox/event_log.hpp"

namespace tw::testing {
namespace {

using adsandbox::AdFormat;
using admob::AdmobFullScreenAd;
using admob::MobileAdsSandbox;

// Drives the sandbox from the test thread while its callbacks arrive on a worker. The SDK is built
// on the first sdk() call from the settings as they stand, so a test edits settings first and
// loads afterwards. Time moves only through pass(), which advances the clock and then drains the
// network, so what fell due is in the log before the next expectation reads it. The log and the
// last loaded ad are shared between the threads, each under a mutex.
class AdmobSandboxTest : public ::testing::Test {
protected:
    explicit AdmobSandboxTest(adsandbox::SandboxSettings s = adsandbox::SandboxSettings::defaults(true)) : settings(s) {}

    MobileAdsSandbox& sdk() {
        if (!sdk_) sdk_ = std::make_unique<MobileAdsSandbox>(settings, clock);
        return *sdk_;
    }
    /// Moves time on and waits for what fell due.
    void pass(double seconds) {
        // The advance makes work due and the drain waits for the worker to finish it. Without the
        // drain, expectations would race the callbacks. pass(0) moves no time but still waits for
        // events already on their way.
        clock->advance(seconds);
        sdk().network().drain();
    }
    /// Loads an interstitial, keeping the ad and logging "filled" or the error.
    void loadInterstitial() {
        // This callback runs on the worker unless a main-loop poster is set. It counts on a
        // missing ad always coming with an error, as it reads the error unchecked. A failed load
        // leaves the previous ad in place.
        sdk().loadInterstitial("inter-unit", [this](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<admob::AdError> e) {
            if (ad) {
                std::lock_guard lock(adMutex);
                lastAd = ad;
                log.add("filled");
            } else {
                log.add("failed " + std::to_string(e->code) + " " + e->message);
            }
        });
    }
    // Returns its own shared pointer taken under the lock, so a later load may replace lastAd
    // while the test still uses this one.
    std::shared_ptr<AdmobFullScreenAd> ad() {
        std::lock_guard lock(adMutex);
        return lastAd;
    }
    // Call this before show(), or the first events go unlogged. Each handler writes one fixed
    // string, and the tests compare these strings and their order exactly.
    void listen(AdmobFullScreenAd& a) {
        a.onAdFullScreenContentOpened.set([this] { log.add("opened"); });
        a.onAdImpressionRecorded.set([this] { log.add("impression"); });
        // The value is in millionths of the currency: revenue of 0.004 USD arrives as 4000 and
        // logs as "paid 4000 USD 1", the last number being the precision as an integer.
        a.onAdPaid.set([this](admob::AdValue v) {
            log.add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + " " +
                    std::to_string(static_cast<int>(v.precision)));
        });
        a.onAdClicked.set([this] { log.add("clicked"); });
        a.onAdFullScreenContentClosed.set([this] { log.add("closed"); });
        a.onAdFullScreenContentFailed.set([this](admob::AdError e) { log.add("failed to open: " + e.message); });
    }

    adsandbox::SandboxSettings settings;
    std::shared_ptr<adsandbox::ManualSandboxClock> clock = std::make_shared<adsandbox::ManualSandboxClock>();
    EventLog log;
    std::mutex adMutex;
    std::shared_ptr<AdmobFullScreenAd> lastAd;
    // Declared last so that it is destroyed first, while the log, the mutex and the ad that its
    // callbacks write to still exist.
    std::unique_ptr<MobileAdsSandbox> sdk_;
};

TEST_F(AdmobSandboxTest, ALoadEndsAfterItsLatency) {
    settings.format(AdFormat::Interstitial).latencySeconds = 2.0;
    loadInterstitial();
    // 1.9 s is just short of the 2 s latency, and the next step brings the total to 2.1 s, just
    // past it.
    pass(1.9);
    EXPECT_TRUE(log.events().empty());
    pass(0.2);
    EXPECT_EQ(log.events(), std::vector<std::string>{"filled"});
    ASSERT_TRUE(ad());
    EXPECT_TRUE(ad()->canShowAd());
    EXPECT_EQ(ad()->responseInfo().responseId, "sandbox-1");
}

TEST_F(AdmobSandboxTest, FailsTheNextFiveLoadsThenFills) {
    settings.format(AdFormat::Interstitial).failNext = 5;
    for (int i = 0; i < 6; ++i) {
        loadInterstitial();
        // Passing time after each load ends it before the next begins, so the log order is the
        // load order: loads 0 to 4 fail and load 5 fills.
        pass(1);
    }
    const std::vector<std::string> expected(5, "failed 3 No fill.");
    auto events = log.events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), expected);
    EXPECT_EQ(events[5], "filled");
    // Forcing more at run time works the same way.
    sdk().network().failNextLoads(AdFormat::Interstitial, 1);
    // The five forced failures are used up by now, so this seventh load fails only because of the
    // one just added.
    loadInterstitial();
    pass(1);
    EXPECT_EQ(log.events().back(), "failed 3 No fill.");
}

TEST_F(AdmobSandboxTest, ANetworkThatNeverFillsNeverFills) {
    settings.format(AdFormat::Interstitial).fillRate = 0;
    // All twenty are pending together and end in a single pass. A rate of 0 is the edge of the
    // range: not one draw may fill.
    for (int i = 0; i < 20; ++i) loadInterstitial();
    pass(1);
    EXPECT_EQ(log.events(), std::vector<std::string>(20, "failed 3 No fill."));
}

/// The outcomes of 40 loads at half fill with `seed`.
std::string outcomes(std::uint64_t seed) {
    // Builds its own clock and sandbox, so two calls share no random state and only the seed can
    // make them differ.
    auto s = adsandbox::SandboxSettings::defaults(true);
    s.seed = seed;
    s.format(AdFormat::Interstitial).fillRate = 0.5;
    auto clock = std::make_shared<adsandbox::ManualSandboxClock>();
    MobileAdsSandbox sdk(s, clock);
    std::mutex m;
    // A '?' that survives marks a load whose callback never came.
    std::string out(40, '?');
    for (int i = 0; i < 40; ++i)
        sdk.loadInterstitial("u", [&, i](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<admob::AdError>) {
            // The index is captured by value, so each result lands in the slot of its request,
            // whatever order the callbacks arrive in.
            std::lock_guard lock(m);
            out[static_cast<std::size_t>(i)] = ad ? 'F' : '-';
        });
    clock->advance(1);
    // Must come before the return, because the callbacks hold references to the mutex and the
    // string in this function.
    sdk.network().drain();
    std::lock_guard lock(m);
    return out;
}

TEST(AdmobSandboxSeed, TheSameSeedRepeatsARunExactly) {
    const std::string first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    EXPECT_NE(first, outcomes(8));
    // Guards against an empty proof: a run of all fills or all failures would repeat itself
    // without showing that the rate was drawn.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdmobSandboxTest, EventsComeOnTheWorkerUnlessAskedForTheMainLoop) {
    const auto main = std::this_thread::get_id();
    loadInterstitial();
    pass(1);
    ASSERT_EQ(log.threads().size(), 1u);
    EXPECT_NE(log.threads()[0], main);

    auto queue = std::make_shared<MainLoopQueue>();
    // Changes the route of later events on an SDK already in use: the worker now posts them, and
    // they run when this thread runs the queue.
    sdk().setRaiseAdEventsOnMainLoop(MainLoopPoster(queue));
    // Clears the recorded threads too, so index 0 below belongs to the second load.
    log.clear();
    loadInterstitial();
    pass(1);
    EXPECT_TRUE(log.events().empty());  // waiting in the queue
    // Runs the posted callback on this thread. The count of 1 shows that the load posted exactly
    // one step.
    EXPECT_EQ(queue->runPending(), 1u);
    ASSERT_EQ(log.threads().size(), 1u);
    EXPECT_EQ(log.threads()[0], main);
}

TEST_F(AdmobSandboxTest, InitialisationCompletesAfterItsDelay) {
    settings.initDelaySeconds = 1.0;
    std::optional<admob::InitializationStatus> status;
    std::atomic<int> calls{0};
    sdk().initialize([&](std::optional<admob::InitializationStatus> s) {
        // Written on the worker without a lock. The test reads it only after pass() has drained
        // the network.
        status = s;
        ++calls;
    });
    pass(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sdk().initialized());
    // Brings the total to 1.1 s, past the 1 s delay. Until then initialized() must stay false.
    pass(0.6);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->adapters.at(0).state, "Ready");
    EXPECT_TRUE(sdk().initialized());
}

TEST_F(AdmobSandboxTest, AFailingInitialisationCompletesWithoutAStatus) {
    settings.initFails = true;
    std::atomic<int> calls{0};
    // Starts as true so that only a callback carrying an empty status can turn it false.
    std::atomic<bool> hadStatus{true};
    sdk().initialize([&](std::optional<admob::InitializationStatus> s) {
        hadStatus = s.has_value();
        ++calls;
    });
    pass(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hadStatus);
    EXPECT_FALSE(sdk().initialized());
}

/// Closes each ad when told, skipping or watching to the end.
class HandPresenter : public adsandbox::TestAdPresenter {
public:
    bool present(const adsandbox::TestAdRequest& r, adsandbox::TestAdCallbacks c) override {
        // A held closed callback doubles as the "ad is up" mark, and close() clears it.
        if (callbacks.closed) return false;  // one ad at a time
        request = r;
        callbacks = std::move(c);
        // Called from inside present(), after the callbacks are stored, so the ad counts as up
        // before it is reported as shown.
        callbacks.shown();
        return true;
    }
    // Needs an ad that is up. The callbacks are cleared before the closed one is called, so the
    // presenter is already free if that call leads to another present().
    void close(bool earned) {
        auto done = std::move(callbacks.closed);
        callbacks = {};
        done(earned);
    }
    adsandbox::TestAdRequest request;
    adsandbox::TestAdCallbacks callbacks;
};

TEST_F(AdmobSandboxTest, ARewardedInterstitialPaysWhenWatchedAndForfeitsOnSkip) {
    HandPresenter hand;
    sdk().setPresenter(&hand);
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        log.clear();
        std::shared_ptr<AdmobFullScreenAd> rewarded;
        // The callback writes to a local by reference, so the pass() below has to end the load
        // within this turn of the loop.
        sdk().loadRewardedInterstitial("rewarded-unit", [&](std::shared_ptr<AdmobFullScreenAd> a, std::optional<admob::AdError>) { rewarded = a; });
        pass(1);
        ASSERT_TRUE(rewarded);
        listen(*rewarded);
        rewarded->show([this](admob::Reward r) { log.add("reward " + r.type); });
        // Read straight after show() with no pass(), so the presenter has been called within
        // show() itself.
        EXPECT_TRUE(hand.request.rewarded);
        EXPECT_EQ(hand.request.network, "AdMob");
        EXPECT_FALSE(rewarded->canShowAd());
        // Lets opened, impression and paid reach the log before the click is made by hand, which
        // keeps the expected order fixed.
        pass(0);
        hand.callbacks.clicked();
        hand.close(watched);
        pass(0);
        std::vector<std::string> expected{"opened", "impression", "paid 4000 USD 1", "clicked"};
        // The reward comes before the close, and a skipped ad goes straight from the click to the
        // close.
        if (watched) expected.push_back("reward coins");
        expected.push_back("closed");
        EXPECT_EQ(log.events(), expected);
        // Shown once: a second show fails to open.
        log.clear();
        rewarded->show();
        pass(0);
        EXPECT_EQ(log.events(), std::vector<std::string>{"failed to open: The ad has already been shown."});
    }
}

TEST_F(AdmobSandboxTest, WithoutAPanelTheAdClosesByItselfAfterTheHeadlessTime) {
    settings.headlessCloseAfterSeconds = 6;
    loadInterstitial();
    pass(1);
    listen(*ad());
    ad()->show();
    // At 5.9 s of the 6 the payment is still the last event. Another 0.2 s makes 6.1 and the ad
    // closes with no presenter set.
    pass(5.9);
    EXPECT_EQ(log.events().back(), "paid 4000 USD 1");
    pass(0.2);
    EXPECT_EQ(log.events().back(), "closed");
}

TEST_F(AdmobSandboxTest, BannersMeasureInPixelsAndRefreshWhileShown) {
    settings.bannerRefreshSeconds = 30;
    sdk().setScreenDpi(480);
    auto banner = sdk().createBanner("banner-unit", admob::AdSize::banner(), admob::AdPosition::TopRight);
    // 480 dpi is three pixels to a dp (480 / 160), so the 320 x 50 dp banner measures 960 x 150.
    // Both sizes are known before any ad is loaded.
    EXPECT_EQ(banner->heightInPixels(), 150);
    EXPECT_EQ(banner->widthInPixels(), 960);
    banner->onBannerAdLoaded.set([this] { log.add("loaded"); });
    banner->onAdImpressionRecorded.set([this] { log.add("impression"); });
    banner->onAdPaid.set([this](admob::AdValue v) { log.add("paid " + std::to_string(v.valueMicros)); });
    banner->loadAd();
    pass(1);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"loaded", "impression", "paid 4000"}));
    pass(30);
    EXPECT_EQ(log.events().size(), 3u);  // the refresh is on its way: latency
    pass(1);
    EXPECT_EQ(log.events().size(), 6u);
    banner->hide();
    // Two steps of 31 s cover two whole refresh intervals, so a refresh that was merely late would
    // show up here.
    pass(31);
    pass(31);
    EXPECT_EQ(log.events().size(), 6u);  // hidden banners do not refresh
    banner->show();
    // Taken in two steps because a refresh falling due in the first still has its load latency to
    // run. It adds one more loaded, impression and paid, making 9.
    pass(31);
    pass(1);
    EXPECT_EQ(log.events().size(), 9u);
    banner->destroy();
    pass(62);
    EXPECT_EQ(log.events().size(), 9u);
}

TEST_F(AdmobSandboxTest, TheProcessTallyCountsLoadsShowsRevenueAndWhatIsOnScreen) {
    adsandbox::SandboxTally& tally = adsandbox::SandboxTally::process();
    // The tally belongs to the whole process, so counts left by other tests in the same run must
    // go first.
    tally.reset();
    settings.headlessCloseAfterSeconds = 6;
    // The first load fails and the second fills, which gives the 2 loads, 1 fill and 1 show
    // checked below.
    sdk().network().failNextLoads(AdFormat::Interstitial, 1);
    loadInterstitial();
    pass(1);
    loadInterstitial();
    pass(1);
    ad()->show();
    pass(0);
    EXPECT_EQ(tally.fullScreenUp(AdFormat::Interstitial), 1);
    pass(6.1);
    EXPECT_EQ(tally.fullScreenUp(AdFormat::Interstitial), 0);
    const adsandbox::FormatTally t = tally.of(AdFormat::Interstitial);
    EXPECT_EQ(t.loads, 2u);
    EXPECT_EQ(t.fills, 1u);
    EXPECT_EQ(t.shows, 1u);
    // The tally keeps whole currency units: 0.004 here is the 4000 micros of the paid event.
    EXPECT_DOUBLE_EQ(t.revenue, 0.004);

    auto banner = sdk().createBanner("banner-unit", admob::AdSize::banner(), admob::AdPosition::Top);
    banner->loadAd();
    EXPECT_EQ(tally.bannersVisible(), 0);  // nothing on screen before an ad has come
    pass(1);
    EXPECT_EQ(tally.bannersVisible(), 1);
    EXPECT_EQ(tally.of(AdFormat::Banner).shows, 1u);
    banner->hide();
    // Hiding, showing and destroying change the count at once, with no pass() between.
    EXPECT_EQ(tally.bannersVisible(), 0);
    banner->show();
    EXPECT_EQ(tally.bannersVisible(), 1);
    banner->destroy();
    EXPECT_EQ(tally.bannersVisible(), 0);
}

TEST(AdmobAdSize, TheAdaptiveBannerKeepsItsWidthAndAHeightBetween50And90) {
    EXPECT_EQ(admob::AdSize::landscapeAnchoredAdaptive(440).widthDp, 440);
    // Both ends of the height limit: 440 dp wide gets the lowest height, 50, and 1200 dp wide the
    // highest, 90.
    EXPECT_EQ(admob::AdSize::landscapeAnchoredAdaptive(440).heightDp, 50);
    EXPECT_EQ(admob::AdSize::landscapeAnchoredAdaptive(1200).heightDp, 90);
}

TEST_F(AdmobSandboxTest, TheDebuggerListsUnitsAndLastEvents) {
    settings.format(AdFormat::AppOpen).fillRate = 0;
    // An empty callback: the load still runs to its end, and the debugger still records its
    // failure.
    sdk().loadAppOpen("open-unit", {});
    loadInterstitial();
    pass(1);
    const std::string text = sdk().debuggerText();
    EXPECT_NE(text.find("open-unit: failed: No fill."), std::string::npos) << text;
    EXPECT_NE(text.find("inter-unit: loaded"), std::string::npos) << text;
    // The app open load was asked for first, so its line heads the list: events stand oldest
    // first.
    EXPECT_NE(text.find("Last events:\n  open-unit: loading"), std::string::npos) << text;
}

}  // namespace
}  // namespace tw::testing
