#pragma once
// The MAX controller in a live scene over the MAX sandbox, with the real ad policy, a recording
// AdMob (initialised), the ad-flags downloader whose flag the test sets, the coin holder, the
// waiting helper, a consent service the test opens, and a recording ad analytics. Frames are a
// quarter second (exact in binary, so back-off delays land on whole frames); the sandbox's
// clock follows the engine's real clock frame by frame.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/applovin_ads_controller.hpp"
#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"
#include "game/util/wait_routine_extensions.hpp"
#include "kits/consent/consent_information.hpp"
#include "kits/max_sandbox/max_sandbox_kit.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {

/// Every report the controller makes, as "event name" or "paid <unit>".
class MaxAnalyticsRecorder : public AdAnalytics {
    TW_COMPONENT(MaxAnalyticsRecorder, AdAnalytics)
public:
    std::vector<std::string> reports;

    void SendCustomEvent(const std::string& eventName) override { reports.push_back(eventName); }
    void AdAnalysis(AdType adType) override { reports.push_back(adTypeName(adType)); }
    void AdAnalysis(BannerAdTypes adType) override { reports.push_back(std::string("banner") + bannerAdTypeName(adType)); }
    void PaidAdAnalytics(const std::string& adString, const admob::ResponseInfo*, const admob::AdValue*) override {
        reports.push_back("admob paid " + adString);
    }
    void PaidAdAnalytics(const std::string&, const max::MaxAdInfo& adInfo) override { reports.push_back("paid " + adInfo.adUnitIdentifier); }
};

class MaxControllerTest : public AdPolicyTest {
protected:
    using Format = adsandbox::AdFormat;

    MaxControllerTest()
        : download(make<ShowAdsFlag_ServerDownload>("ShowAdsFlag_ServerDownload")),
          coins(make<Data_Container>("Data_Container")),
          waits(make<WaitRoutineExtensions>("WaitRoutineExtensions")),
          analytics(make<MaxAnalyticsRecorder>("AdsAnalytics")) {
        ConsentSandbox quick;
        quick.updateLatencySeconds = 0;
        consent = std::make_shared<ConsentInformation>(engine, quick, std::nullopt);
        engine.provide<ConsentInformation>(consent);
        settings.initDelaySeconds = 0.25;
        settings.headlessCloseAfterSeconds = 3;
        for (adsandbox::FormatBehaviour& f : settings.formats) f.latencySeconds = 0;
        Data_Container::currentRewardedAdId = 9999;  // a fixed 1000 coins
        engine.addInputStage([this] { noteFailedLoads(); });
    }
    ~MaxControllerTest() override { Data_Container::currentRewardedAdId = 0; }

    /// The sandbox with `settings`, then the controller over it (it starts in the next frame).
    ApplovinAdsController& makeController() {
        kit = &max::provideMaxSandboxKit(engine, settings);
        for (std::size_t f = 0; f < adsandbox::kFormatCount; ++f) unusedFails[f] = settings.formats[f].failNext;
        controller = &make<ApplovinAdsController>("ApplovinAdsController");
        return *controller;
    }
    /// The consent service allows ad requests from the next frame on.
    void allowAds() {
        consent->update({}, nullptr);
        for (int i = 0; i < 100 && !consent->canRequestAds(); ++i) advance(kStep);
        ASSERT_TRUE(consent->canRequestAds());
    }
    /// The controller made, consent given and the SDK initialised, with the server entry
    /// applied when `serverEntry` (the policy's start-up then runs).
    void startUp(bool serverEntry = true) {
        download.dataDownloadedFromServerFlag = serverEntry;
        makeController();
        allowAds();
        for (int i = 0; i < 100 && !controller->IsInitialized(); ++i) advance(kStep);
        ASSERT_TRUE(controller->IsInitialized());
        advance(2 * kStep);  // the queued start-up of the policy
    }

    max::MaxSandbox& sdk() { return kit->sdk(); }
    /// Forced failures of `format` not yet used by a load.
    int failsLeft(Format format) { return sdk().network().settings().format(format).failNext; }
    /// Runs frames for `seconds` (a multiple of 0.25) and returns, for every failed load of
    /// `format` (interstitial or rewarded) so far that was followed by another load, the game
    /// time from the controller's handling of the failure to that next load.
    std::vector<double> retryDelays(Format format, double seconds) {
        advance(seconds);
        const auto f = static_cast<std::size_t>(format);
        std::vector<double> delays;
        for (std::size_t i = 0; i + 1 < failedLoads[f].size() && i < failures[f].size(); ++i)
            delays.push_back(failedLoads[f][i + 1] - failures[f][i]);
        return delays;
    }
    void forgetLoads(Format format) {
        failedLoads[static_cast<std::size_t>(format)].clear();
        failures[static_cast<std::size_t>(format)].clear();
    }
    /// Notes, at the start of each frame, the loads that used a forced failure and the failures
    /// the controller counted during the last frame (both a frame late, so the lag cancels).
    void noteFailedLoads() {
        if (kit == nullptr) return;
        for (std::size_t f = 0; f < adsandbox::kFormatCount; ++f) {
            const int left = failsLeft(static_cast<Format>(f));
            if (left > unusedFails[f]) unusedFails[f] = left;  // the test added some
            for (; unusedFails[f] > left; --unusedFails[f]) failedLoads[f].push_back(now());
        }
        if (controller == nullptr) return;
        const std::pair<Format, int> counted[] = {{Format::Interstitial, controller->interstitialRetries()},
                                                  {Format::Rewarded, controller->rewardedRetries()}};
        for (const auto& [format, count] : counted) {
            const auto f = static_cast<std::size_t>(format);
            if (count > retryCounts[f]) failures[f].push_back(now());
            retryCounts[f] = count;
        }
    }
    bool reported(const std::string& report) const {
        return std::find(analytics.reports.begin(), analytics.reports.end(), report) != analytics.reports.end();
    }

    adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(false);
    std::shared_ptr<ConsentInformation> consent;
    ShowAdsFlag_ServerDownload& download;
    Data_Container& coins;
    WaitRoutineExtensions& waits;
    MaxAnalyticsRecorder& analytics;
    max::MaxSandboxKit* kit = nullptr;
    ApplovinAdsController* controller = nullptr;
    std::array<int, adsandbox::kFormatCount> unusedFails{};
    std::array<std::vector<double>, adsandbox::kFormatCount> failedLoads;
    std::array<int, adsandbox::kFormatCount> retryCounts{};
    std::array<std::vector<double>, adsandbox::kFormatCount> failures;
};

}  // namespace tw::testing
