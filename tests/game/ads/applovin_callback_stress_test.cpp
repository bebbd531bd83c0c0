// Thousands of MAX SDK events raised from several threads at once, as MAX raises them on threads
// of its own, while the game runs frames and asks the controller for ads (its real loads end in
// the sandbox's own events meanwhile). Every handler reaches the main loop: each reward is paid
// once, each display, revenue and banner load is reported once, and the last hide leaves the
// game running. Meant for the ThreadSanitizer run as much as for its own counts.
#include <atomic>
#include <thread>

#include "tests/game/ads/max_controller_fixture.hpp"

namespace tw::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kEventsPerThread = 1200;

using MaxCallbackStressTest = MaxControllerTest;

TEST_F(MaxCallbackStressTest, EveryEventFromEveryThreadIsHandledOnceOnTheMainLoop) {
    for (adsandbox::FormatBehaviour& f : settings.formats) {
        f.latencySeconds = 0.02;
        f.fillRate = 0.6;
    }
    settings.format(adsandbox::AdFormat::Banner).fillRate = 0;  // the banners' own loads report nothing
    policy->showInterstitialAdsFlag = policy->showRewardedAdsFlag = policy->showAppOpenAdsFlag = true;
    startUp();
    ApplovinAdsController& c = *controller;
    c.RequestBannerAd();
    const std::string inter = c.InterstitialAdUnitId, rewardedUnit = c.RewardedAdUnitId, banner = c.BannerAdUnitId_1;
    max::MaxSandbox& s = sdk();

    max::MaxAdInfo info;
    info.adUnitIdentifier = inter;
    info.adFormat = "INTER";
    std::atomic<int> rewards{0}, revenues{0}, displays{0}, bannerLoads{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p)
        producers.emplace_back([&, p] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEventsPerThread; ++i) {
                switch ((i + p) % 8) {
                    case 0: s.interstitial.onAdLoadFailed(inter, max::MaxErrorInfo{204, "No Fill"}); break;
                    case 1: s.interstitial.onAdLoaded(inter, info); break;
                    case 2:
                        s.interstitial.onAdDisplayed(inter, info);
                        ++displays;
                        break;
                    case 3: s.interstitial.onAdHidden(inter, info); break;
                    case 4:
                        s.rewarded.onAdReceivedReward(rewardedUnit, max::MaxReward{}, info);
                        ++rewards;
                        break;
                    case 5:
                        s.rewarded.onAdRevenuePaid(rewardedUnit, info);
                        ++revenues;
                        break;
                    case 6:
                        s.banner.onAdLoaded(banner, info);
                        ++bannerLoads;
                        break;
                    default: s.rewarded.onAdLoadFailed(rewardedUnit, max::MaxErrorInfo{204, "No Fill"}); break;
                }
                if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));  // spread over frames
            }
        });
    go = true;

    // The game goes on meanwhile, asking for ads as the policy does.
    bool running = true;
    while (running) {
        c.IsInterstitialAdAvailable();
        c.IsRewardedAdAvailable();
        c.IsAppOpenReadyToShow();
        c.InitializeAllAds();
        engine.runFrame(1.0 / 60.0);
        running = rewards + revenues + displays + bannerLoads < kThreads * kEventsPerThread * 4 / 8;
    }
    for (std::thread& t : producers) t.join();
    s.interstitial.onAdHidden(inter, info);  // the last word: hidden
    frames(3);

    auto count = [this](const std::string& report) {
        return static_cast<int>(std::count(analytics.reports.begin(), analytics.reports.end(), report));
    };
    EXPECT_EQ(coins.Coins(), rewards * 1000);
    EXPECT_EQ(count("paid " + inter), revenues.load());
    EXPECT_EQ(count("mediated_interstitial"), displays.load());
    EXPECT_EQ(count("banner_first"), bannerLoads.load());
    EXPECT_EQ(count("banner_second"), bannerLoads.load()) << "the two banner units are the same placeholder";
    EXPECT_EQ(engine.time().timeScale(), 1.0);
}

}  // namespace
}  // namespace tw::testing
