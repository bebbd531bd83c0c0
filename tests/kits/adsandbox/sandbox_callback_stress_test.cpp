// Thousands of sandbox SDK callbacks from several threads while the engine runs frames: loads
// asked from many threads at once on both networks, AdMob raising its events through a
// component's poster, MAX raising them on its worker and the listener handing them to the main
// loop, full-screen ads shown and closed from the frames, banners refreshing, fill rates and
// forced failures changed under it all. Every load ends in exactly one callback, every callback
// reaches the main thread. Meant for the ThreadSanitizer run as much as for its own checks.
#include <atomic>
#include <thread>

#include "kits/admob_sandbox/mobile_ads_sandbox.hpp"
#include "kits/max_sandbox/max_sandbox.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kLoadsPerThread = 400;

class AdTally : public Component {
    TW_COMPONENT(AdTally, Component)
public:
    int admobOutcomes = 0;
    int maxOutcomes = 0;
    int opened = 0;
    int closed = 0;
    int offMain = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<admob::AdmobFullScreenAd>> toShow;

    void count(int& what) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        ++what;
    }
};

class SandboxCallbackStressTest : public EngineTest {
protected:
    SandboxCallbackStressTest() {
        tally = &engine.createObject("Ads").addComponent<AdTally>();
        auto admobSettings = adsandbox::SandboxSettings::defaults(true);
        auto maxSettings = adsandbox::SandboxSettings::defaults(false);
        for (auto* s : {&admobSettings, &maxSettings}) {
            s->seed = 11;
            s->headlessCloseAfterSeconds = 0.05;
            s->bannerRefreshSeconds = 0.1;
            for (auto& f : s->formats) {
                f.latencySeconds = 0.02;
                f.fillRate = 0.6;
            }
        }
        admob = std::make_unique<admob::MobileAdsSandbox>(admobSettings, clock);
        maxSdk = std::make_unique<max::MaxSandbox>(maxSettings, clock);
        admob->setRaiseAdEventsOnMainLoop(tally->poster());
        // MAX raises on its worker: the listener hands the step to the main loop, as a
        // network controller does.
        const MainLoopPoster poster = tally->poster();
        AdTally* t = tally;
        auto maxDone = [poster, t](std::string, auto&&...) { poster.post([t] { t->count(t->maxOutcomes); }); };
        maxSdk->interstitial.onAdLoaded.set([maxDone](std::string u, max::MaxAdInfo i) { maxDone(u, i); });
        maxSdk->interstitial.onAdLoadFailed.set([maxDone](std::string u, max::MaxErrorInfo e) { maxDone(u, e); });
        maxSdk->banner.onAdLoaded.set([poster](std::string, max::MaxAdInfo) { poster.post([] {}); });
    }
    ~SandboxCallbackStressTest() override {
        admob.reset();
        maxSdk.reset();
    }

    /// One frame: the networks' clock moves with the frame, what fell due is done, then the
    /// frame runs (its queue phase takes what the networks handed back).
    void step() {
        clock->advance(1.0 / 60.0);
        admob->network().drain();
        maxSdk->network().drain();
        frames(1);
    }

    std::shared_ptr<adsandbox::ManualSandboxClock> clock = std::make_shared<adsandbox::ManualSandboxClock>();
    AdTally* tally = nullptr;
    std::unique_ptr<admob::MobileAdsSandbox> admob;
    std::unique_ptr<max::MaxSandbox> maxSdk;
};

TEST_F(SandboxCallbackStressTest, EveryLoadEndsOnceOnTheMainThreadWhileFramesRun) {
    AdTally* t = tally;
    admob::MobileAdsSandbox* a = admob.get();
    max::MaxSandbox* m = maxSdk.get();
    auto banner = a->createBanner("stress-banner", admob::AdSize::banner(), admob::AdPosition::Top);
    banner->onAdPaid.set([](admob::AdValue) {});
    banner->loadAd();
    m->createBanner("stress-max-banner", max::BannerPosition::TopCenter);
    m->showBanner("stress-max-banner");

    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p)
        producers.emplace_back([&, p] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kLoadsPerThread; ++i) {
                a->loadInterstitial("inter", [t](std::shared_ptr<admob::AdmobFullScreenAd> ad, std::optional<admob::AdError>) {
                    t->count(t->admobOutcomes);
                    if (ad && t->toShow.size() < 50) t->toShow.push_back(ad);
                });
                m->loadInterstitial("max-" + std::to_string(p) + "-" + std::to_string(i));
                if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));  // spread over frames
                if (i % 50 == 0) {
                    a->network().failNextLoads(adsandbox::AdFormat::Interstitial, 2);
                    m->network().setFillRate(adsandbox::AdFormat::Interstitial, (i % 100 == 0) ? 0.3 : 0.9);
                    (void)a->debuggerText();
                    (void)m->debuggerText();
                }
            }
        });
    go = true;

    const int expected = kThreads * kLoadsPerThread;
    int framesRun = 0;
    while ((tally->admobOutcomes < expected || tally->maxOutcomes < expected) && framesRun < 20000) {
        step();
        ++framesRun;
        // Show what came in, from the frames, as the game does.
        for (auto& ad : tally->toShow) {
            ad->onAdFullScreenContentOpened.set([t] { t->count(t->opened); });
            ad->onAdFullScreenContentClosed.set([t] { t->count(t->closed); });
            ad->show();
        }
        tally->toShow.clear();
    }
    for (std::thread& th : producers) th.join();
    // Let the last shows close.
    for (int i = 0; i < 30; ++i) {
        step();
    }

    EXPECT_EQ(tally->admobOutcomes, expected);
    EXPECT_EQ(tally->maxOutcomes, expected);
    EXPECT_EQ(tally->offMain, 0);
    EXPECT_GT(tally->opened, 0);
    EXPECT_EQ(tally->opened, tally->closed);
    banner->destroy();
}

}  // namespace
}  // namespace tw::testing
