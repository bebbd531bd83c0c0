// The AdMob controller while its SDK works on its own thread: banners refreshing every few
// frames and interstitials loading, showing and closing over thousands of frames (loads that
// complete while an ad is up included), with other threads reading the SDK's state all along. Every SDK callback reaches the controller on the
// main loop (debug and sanitizer builds stop the program when the engine is used off its
// thread), and every paid impression is reported once.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/ads/admob_controller_fixture.hpp"

namespace tw::testing {
namespace {

TEST_F(AdmobControllerTest, CallbacksOfABusySdkAllComeBackOnTheMainLoop) {
    settings.bannerRefreshSeconds = 0.1;
    settings.headlessCloseAfterSeconds = 0.2;
    for (auto f : {adsandbox::AdFormat::Banner, adsandbox::AdFormat::Interstitial}) settings.format(f).latencySeconds = 0.05;
    initialised();
    policy->bannerCountType = BannerCountType::DualBanner;
    ctl->RequestBannerAd();

    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    admob::MobileAdsSandbox& sdk = admob::admobSandbox(engine).sdk();
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop.load()) {
                for (const auto& view : sdk.banners()) reads += view->heightInPixels() > 0 ? 1 : 0;
                reads += sdk.debuggerText().empty() ? 0 : 1;
            }
        });

    const auto* panel = engine.findObjectOfType<adsandbox::TestAdPanel>();
    int shows = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // Asked every frame, also while an ad is up: each question that finds none ready loads.
        if (ctl->IsInterstitialAdAvailable() && !panel->showing()) {
            policy->isCurrentCallIsRewardedCall = (frame % 2) == 0;
            ctl->ShowInterstitialAd();
            ++shows;
        }
        engine.runFrame(kFrame);
    }
    stop = true;
    for (auto& t : readers) t.join();
    pass(1);  // the last ad closes

    EXPECT_GT(shows, 100);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(analytics->count("paid inter-unit 4000"), shows);
    EXPECT_EQ(analytics->count("admob_interstitial") + analytics->count("admob_interstitial_asrewarded"), shows);
    EXPECT_EQ(analytics->count("paid banner-1 4000"), analytics->count("_first"));
    EXPECT_EQ(analytics->count("paid banner-2 4000"), analytics->count("_second"));
    EXPECT_GT(analytics->count("_first"), 500);  // refreshed all along
}

}  // namespace
}  // namespace tw::testing
