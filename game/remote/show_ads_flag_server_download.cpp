/*
 * Fetches the ad-flags file over HTTP and writes this app's entry into ShowAdsController. awake
 * settles the address, package identifier and version; start launches the first
 * ReadJsonDataForAdIds routine, and update launches further ones until
 * dataDownloadedFromServerFlag is set. That routine parses the reply into adsToShowFlagStructList
 * and hands over to SettingGameAdIdsToDataBaseRoutine, which calls apply for each matching entry.
 * The attempt's serial travels through both routines, so that overlapping downloads each report to
 * their own record in attempts_.
 */
#include "game/remote/show_ads_flag_server_download.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/http_client.hpp"
#include "game/ads/show_ads_controller.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/internet_available.hpp"

void ShowAdsFlag_ServerDownload::describe(tw::TypeBuilder<ShowAdsFlag_ServerDownload>& t) {
    t.field("serverUrlForLinks", &ShowAdsFlag_ServerDownload::serverUrlForLinks)
        .field("dataDownloadedFromServerFlag", &ShowAdsFlag_ServerDownload::dataDownloadedFromServerFlag)
        .field("isStartCalled", &ShowAdsFlag_ServerDownload::isStartCalled)
        .field("updateCounter", &ShowAdsFlag_ServerDownload::updateCounter)
        .field("attemptCounter", &ShowAdsFlag_ServerDownload::attemptCounter);
}

void ShowAdsFlag_ServerDownload::awake() {
    Singleton::awake();
    // A component that is not the singleton's instance stops here, so it reads no configuration
    // and adds no dump section.
    if (Instance() != this) return;
    if (const auto* config = engine().service<tw::GameConfig>()) {
        // An address already set on the component wins over the configured one.
        if (serverUrlForLinks.empty()) serverUrlForLinks = config->servers.adFlagsUrl;
        packageId_ = config->app.packageId;
        version_ = config->app.version;
    } else {
        // Without a configuration only the package identifier has a fallback; the address and the
        // version keep what they held.
        packageId_ = Constant::Package_Name;
    }
    // The callback may be called after this component is gone, so it holds a tw::Ref instead of a
    // bare pointer and returns a null JSON value once the reference no longer resolves.
    tw::stateDump(engine()).addSection("adFlags", [self = tw::Ref<ShowAdsFlag_ServerDownload>(this)] {
        nlohmann::json out;
        const ShowAdsFlag_ServerDownload* download = self.get();
        if (download == nullptr) return out;
        nlohmann::json attempts = nlohmann::json::array();
        for (const Attempt& a : download->attempts_)
            attempts.push_back({{"url", a.url}, {"gameTime", a.gameTime}, {"realTime", a.realTime}, {"outcome", a.outcome}});
        out["url"] = download->serverUrlForLinks;
        out["applied"] = download->dataDownloadedFromServerFlag;
        out["attempts"] = std::move(attempts);
        return out;
    });
}

void ShowAdsFlag_ServerDownload::start() {
    startRoutine(ReadJsonDataForAdIds());
    isStartCalled = true;
}

void ShowAdsFlag_ServerDownload::update() {
    if (dataDownloadedFromServerFlag || !isStartCalled || !IsInternetAvailable()) return;
    updateCounter = std::max(0.0f, updateCounter - static_cast<float>(engine().time().deltaTime()));
    // Counting down in steps that floats cannot hold exactly (1/60 s) can leave a remainder of
    // a few microseconds where the exact count reaches 0; such a remainder counts as 0, so an
    // attempt is not a frame late.
    if (updateCounter > kCountdownTolerance) return;
    updateCounter = 0.0f;
    ++attemptCounter;
    startRoutine(ReadJsonDataForAdIds());
    // The count was raised just above, so the first countdown attempt sets 1 x 5 = 5 seconds, the
    // second 10 and the third 15. The wait runs from the start of an attempt, not from its end,
    // which is how attempts come to overlap.
    updateCounter = static_cast<float>(attemptCounter) * 5.0f;
}

bool ShowAdsFlag_ServerDownload::IsInternetAvailable() const { return internetAvailable(engine()); }

std::string ShowAdsFlag_ServerDownload::getUTCTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

tw::Routine ShowAdsFlag_ServerDownload::ReadJsonDataForAdIds() {
    if (!IsInternetAvailable()) {
        // The serial is dropped because "no network" is already the final outcome of this attempt.
        beginAttempt("", "no network");
        co_await tw::wait::nextFrame();
        co_return;
    }
    tw::HttpClient* http = engine().service<tw::HttpClient>();
    if (http == nullptr) throw tw::SceneSetupError("no HTTP client in this run");
    const std::string url = serverUrlForLinks + getUTCTime();
    const std::uint64_t attempt = beginAttempt(url, "pending");
    // Through this component's poster: once it is gone, nothing is handed over for it.
    const std::shared_ptr<tw::HttpRequest> request = http->getText(url, poster(), {});
    // The lambda holds its own shared pointer, so the request stays alive for as long as it is
    // polled.
    auto finished = [request] { return request->isDone(); };
    co_await tw::wait::until(finished);

    if (!request->succeeded()) {
        DebugLogExtensions::Log(request->error(), false);
        finishAttempt(attempt, "failed: " + request->error());
        co_return;
    }
    std::string error;
    std::optional<AdsToShowFlagStructList> list = parseAdFlags(request->text(), &error);
    if (!list) {
        DebugLogExtensions::Log(error, false);
        finishAttempt(attempt, "unreadable: " + error);
        co_return;
    }
    // Replaced only after a successful parse, so a failed or unreadable download leaves the
    // earlier list in place.
    adsToShowFlagStructList = std::move(*list);
    // The record stays "pending" until the started routine finishes it, which is why the serial is
    // passed on.
    startRoutine(SettingGameAdIdsToDataBaseRoutine(attempt));
}

tw::Routine ShowAdsFlag_ServerDownload::SettingGameAdIdsToDataBaseRoutine(std::uint64_t attempt) {
    if (!adsToShowFlagStructList.AdIds) {  // a file without "AdIds": nothing to apply or clear
        finishAttempt(attempt, "no entry for this app");
        co_return;
    }
    // The walk keeps its own entries: a later download may replace the stored list meanwhile.
    const std::vector<AdsToShowFlagStruct> entries = *adsToShowFlagStructList.AdIds;
    bool applied = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Waits before entries 0, 6, 12 and so on, so even the first entry is handled only after a
        // wait; 13 entries take three waits.
        if (i % 6 == 0) co_await tw::wait::endOfFrame();
        const AdsToShowFlagStruct& entry = entries[i];
        if (!entry.BundleId || *entry.BundleId != packageId_) continue;
        std::string stoppedAt;
        // By the time apply returns false it has already changed part of the policy. The outcome
        // is recorded before the throw, because the throw ends the routine: later entries are not
        // tried and the stored list is not reset.
        if (!apply(entry, stoppedAt)) {
            finishAttempt(attempt, "stopped: " + stoppedAt);
            throw std::invalid_argument("ad flags for " + packageId_ + ": " + stoppedAt);
        }
        // The walk goes on after a match, so if two entries name this app, the later one
        // overwrites the values of the earlier one.
        applied = true;
    }
    adsToShowFlagStructList.AdIds.reset();
    finishAttempt(attempt, applied ? "applied" : "no entry for this app");
}

bool ShowAdsFlag_ServerDownload::apply(const AdsToShowFlagStruct& entry, std::string& stoppedAt) {
    ShowAdsController& policy = tw::require(ShowAdsController::Instance(), "the ad policy (ShowAdsController)");
    // Writes `out` only once the text has parsed, so a bad delay leaves the policy's old value and
    // puts the key and its text into `stoppedAt`. A text read as 30 is stored as 30.0f.
    const auto delay = [&](const char* key, const std::string& text, float& out) {
        const std::optional<std::int32_t> seconds = parseDelaySeconds(text);
        if (!seconds) {
            stoppedAt = std::string("\"") + key + "\" holds \"" + text + "\", not a whole number of seconds";
            return false;
        }
        out = static_cast<float>(*seconds);
        return true;
    };
    policy.showInterstitialAdsFlag = entry.ShowAdsFlag;
    policy.showAppOpenAdsFlag = entry.ShowAppOpenAdsFlag;
    policy.doShowMediatedBanner = entry.DoShowMediatedBanner;
    policy.doShowMediatedAppOpen = entry.DoShowMediatedAppOpen;
    policy.doShowAppOpenAfterAd = entry.DoShowAppOpenAfterAd;
    policy.showCustomNativeAdsFlag = entry.ShowCustomNativeAdsFlag;
    policy.showBannerAdsFlag = entry.ShowBannerAdsFlag;
    policy.showRewardedAdsFlag = entry.ShowRewardedAdsFlag;
    policy.doShowInGameAds = entry.ShowInGameAds;
    if (!delay("InGameAdsDelayTime", entry.InGameAdsDelayTime, policy.inGameAdsDelayTime)) return false;
    policy.isAdmobLimited = entry.IsAdmobLimited;
    policy.doShowAdsOnVehiclePickup = entry.DoShowAdsOnVehiclePickup;
    // The order of the assignments decides what a bad delay leaves behind: if this one fails, the
    // switches and the in-game delay above are already in force, while the rewarded delay and the
    // start-up call are not reached and dataDownloadedFromServerFlag is not set by this entry.
    if (!delay("InterstitialAdDelayTime", entry.InterstitialAdDelayTime, policy.interstitialAdDelayTime)) return false;
    if (!delay("RewardedAdDelayTime", entry.RewardedAdDelayTime, policy.rewardedAdDelayTime)) return false;

    // The version kill-switch: every format off for this version; the mediation choices and
    // the delays keep the file's values.
    if (entry.BundleVersionCode && *entry.BundleVersionCode == version_) {
        // These assignments have to follow the copies above, or the entry's own switches would
        // overwrite them.
        policy.showInterstitialAdsFlag = false;
        policy.showAppOpenAdsFlag = false;
        policy.showCustomNativeAdsFlag = false;
        policy.showRewardedAdsFlag = false;
        policy.showBannerAdsFlag = false;
        policy.doShowInGameAds = false;
        policy.doShowAdsOnVehiclePickup = false;
    }
    // The flag is set before the call, since the start-up asks for it.
    dataDownloadedFromServerFlag = true;
    policy.InitialAdsCallForAllNetworks();
    return true;
}

std::uint64_t ShowAdsFlag_ServerDownload::beginAttempt(std::string url, std::string outcome) {
    Attempt a;
    a.url = std::move(url);
    a.gameTime = engine().time().time();
    a.realTime = engine().time().realTime();
    a.outcome = std::move(outcome);
    attempts_.push_back(std::move(a));
    // Records leave only from the front and join only at the back, so the kept ones have
    // consecutive serials ending at attemptSerial_; finishAttempt relies on this.
    if (attempts_.size() > kAttemptsKept) attempts_.pop_front();
    // The first serial is 1, which leaves 0 free to mean "no attempt".
    return ++attemptSerial_;
}

void ShowAdsFlag_ServerDownload::finishAttempt(std::uint64_t serial, std::string outcome) {
    // The position follows from the serial by subtraction: after 120 attempts with 100 kept, the
    // oldest serial is 120 - 100 + 1 = 21, so serial 25 sits at index 4.
    const std::uint64_t oldest = attemptSerial_ - attempts_.size() + 1;
    // A slow request can finish after its record has been dropped; its outcome is then discarded.
    // Before any attempt, `oldest` is 1 and attemptSerial_ is 0, so no serial gets through.
    if (serial == 0 || serial < oldest || serial > attemptSerial_) return;
    attempts_[static_cast<std::size_t>(serial - oldest)].outcome = std::move(outcome);
}
