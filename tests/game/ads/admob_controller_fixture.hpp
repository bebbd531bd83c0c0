#pragma once
// The AdMob controller over the AdMob sandbox in a live scene, with the ad policy, the data
// holder, the consent component, a recording ad analytics, a reachability the test switches,
// a calendar clock the test sets and a 2400 x 1080 screen at 480 dpi. Test ads close by
// themselves after the sandbox's six seconds.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/reachability.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/scene/scene_registry.hpp"
#include "game/ads/admob_ads_controller.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/analytics/ad_analytics.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "kits/adsandbox/test_ad_panel.hpp"
#include "kits/admob_sandbox/admob_sandbox_kit.hpp"
#include "kits/consent/consent_controller.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace tw::testing {

/// Every ad report as text: "admob_interstitial", "_first", "paid UNIT MICROS".
class RecordingAdAnalytics : public AdAnalytics {
    TW_COMPONENT(RecordingAdAnalytics, AdAnalytics)
public:
    std::vector<std::string> reports;

    void SendCustomEvent(const std::string& eventName) override { reports.push_back("custom " + eventName); }
    void AdAnalysis(AdType adType) override { reports.push_back(adTypeName(adType)); }
    void AdAnalysis(BannerAdTypes adType) override { reports.push_back(bannerAdTypeName(adType)); }
    void PaidAdAnalytics(const std::string& adString, const admob::ResponseInfo* info, const admob::AdValue* adValue) override {
        reports.push_back("paid " + adString + " " + (adValue != nullptr ? std::to_string(adValue->valueMicros) : "-") +
                          (info != nullptr ? "" : " without response"));
    }
    void PaidAdAnalytics(const std::string&, const max::MaxAdInfo&) override { reports.push_back("paid max"); }
    /// How many reports equal `text`.
    long count(const std::string& text) const { return std::count(reports.begin(), reports.end(), text); }
};

class SettableWallClock : public WallClock {
public:
    TimePoint t = TimePoint{} + std::chrono::hours(24 * 365 * 50);
    TimePoint now() const override { return t; }
};

class AdmobControllerTest : public SharedBaseTest {
protected:
    static constexpr double kFrame = 0.05;

    AdmobControllerTest() {
        engine.provide<Device>(std::make_shared<Device>(DeviceSettings{2400, 1080, 480.0f}));
        engine.provide<Reachability>(reachability);
        engine.provide<WallClock>(wall);
        for (const char* name : {"CanvasBlackBar", "CanvasBlackAppOpen", "AdNotAvailableCanvas"})
            engine.templates().add(Template{name, [](GameObject& root) { root.engine().createObject("Content", &root); }});
        verboseLogging();
    }

    /// Makes the services and the controller (it starts in the next frame), the sandbox
    /// behaving as `settings` say by then.
    AdmobAdsController& makeController() {
        admob::provideAdmobSandbox(engine, settings);
        data = &make<Data_Container>("Data_Container");
        policy = &make<ShowAdsController>("ShowAdsController");
        policy->canvasBlackBarTemplate = TemplateRef("CanvasBlackBar");
        policy->canvasBlackAppOpenTemplate = TemplateRef("CanvasBlackAppOpen");
        policy->adNotAvailableCanvasTemplate = TemplateRef("AdNotAvailableCanvas");
        analytics = &make<RecordingAdAnalytics>("AdsAnalytics");
        if (engine.findObjectOfType<ConsentController>() == nullptr) make<ConsentController>("ConsentController");
        ctl = &make<AdmobAdsController>("AdmobAdsController");
        ctl->_interstitialID = "inter-unit";
        ctl->_rewarded_interstitialID = "rewinter-unit";
        ctl->appOpenAd_id = "appopen-unit";
        ctl->_bannerID = "banner-1";
        ctl->_bannerID_2 = "banner-2";
        return *ctl;
    }
    /// Makes the controller and runs until the SDK has initialised after consent.
    AdmobAdsController& initialised() {
        makeController();
        pass(2);
        EXPECT_EQ(AdmobAdsController::isAdmobInitialized, std::optional<bool>(true));
        return *ctl;
    }
    /// Runs frames of 50 ms for `s` seconds.
    void pass(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) engine.runFrame(kFrame);
    }
    /// The sandbox's recent events that contain `fragment`.
    long sdkEvents(const std::string& fragment) {
        long n = 0;
        for (const std::string& e : admob::admobSandbox(engine).sdk().network().lastEvents())
            if (e.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool written(const std::string& message) const { return logged(LogLevel::Info, message); }
    bool writtenAsError(const std::string& message) const { return logged(LogLevel::Error, message); }

    adsandbox::SandboxSettings settings = adsandbox::SandboxSettings::defaults(true);
    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    std::shared_ptr<SettableWallClock> wall = std::make_shared<SettableWallClock>();
    Data_Container* data = nullptr;
    ShowAdsController* policy = nullptr;
    RecordingAdAnalytics* analytics = nullptr;
    AdmobAdsController* ctl = nullptr;
};

}  // namespace tw::testing
