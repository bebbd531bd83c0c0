#pragma once
// Downloads the ad-flags file from the studio's web server and applies this app's entry to the
// ad policy (ShowAdsController): until it has, the ad layer loads no ads. The first attempt
// starts when the component first runs; while no entry has been applied and the device reports
// a network, a countdown on game time starts the next ones, 5, 5, 10, 15, 20, ... seconds
// apart, without end. The countdown stands still while the device reports no network or the
// game's time is paused. Attempts may overlap; each finished request is handled on its own.
// Nothing of the file is stored: every run starts from the policy's own values.
//
// The request address is `serverUrlForLinks` with the current Unix time appended directly.
// Failures (connection, HTTP status, a body that is not an ad-flags file) are written with
// the logging wrapper and leave everything as it was. The entries are applied at most six per
// frame; an entry whose package identifier equals the app's own overwrites the policy's
// switches and delays, and an entry whose "BundleVersionCode" equals the app's version string
// switches all ad formats off. A delay that is not a whole number stops the application at
// that key (the keys before it keep their new values) and the attempts go on.
//
// The app's package identifier and version come from the deployment configuration.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/routine/routine.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/remote/ad_flags_file.hpp"

class ShowAdsFlag_ServerDownload : public Singleton<ShowAdsFlag_ServerDownload> {
    TW_COMPONENT(ShowAdsFlag_ServerDownload, Singleton<ShowAdsFlag_ServerDownload>)
public:
    /// Address of the ad-flags file; the Unix time is appended to it on every request. Empty:
    /// the configuration's servers.ad_flags_url.
    std::string serverUrlForLinks;
    /// True once an entry for this app has been applied; never set back.
    bool dataDownloadedFromServerFlag = false;
    /// True once the first download has been started; the countdown runs only after that.
    bool isStartCalled = false;
    /// Seconds of reachable game time to the next attempt.
    float updateCounter = 5;
    /// Attempts started by the countdown so far.
    int attemptCounter = 0;
    /// The list of the last readable download; its entries go once they have been applied.
    AdsToShowFlagStructList adsToShowFlagStructList;

    /// True when the device reports any network reachability.
    bool IsInternetAvailable() const;
    /// The current Unix time in whole seconds, in decimal digits.
    static std::string getUTCTime();
    /// One download attempt (no request without a network: it waits a frame and ends).
    tw::Routine ReadJsonDataForAdIds();
    /// Applies this app's entries of `adsToShowFlagStructList` to the ad policy; the outcome
    /// goes to the attempt with serial `attempt` (0: none).
    tw::Routine SettingGameAdIdsToDataBaseRoutine(std::uint64_t attempt = 0);

    /// One attempt as the state dump's "adFlags" section shows it.
    struct Attempt {
        std::string url;       // empty when no request was sent
        double gameTime = 0;   // when it started
        double realTime = 0;
        std::string outcome;   // "pending", "no network", "failed: ...", "unreadable: ...",
                               // "no entry for this app", "applied", "stopped: ..."
    };
    /// The newest attempts, oldest first.
    const std::deque<Attempt>& attempts() const { return attempts_; }
    static constexpr std::size_t kAttemptsKept = 100;
    /// A countdown at or below this many seconds has run out.
    static constexpr float kCountdownTolerance = 1e-3f;

    static void describe(tw::TypeBuilder<ShowAdsFlag_ServerDownload>& t);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    /// Applies `entry` to the policy; false (and the entry's state named in `stoppedAt`) when a
    /// delay is not a whole number.
    bool apply(const AdsToShowFlagStruct& entry, std::string& stoppedAt);
    /// Records a new attempt; returns its serial.
    std::uint64_t beginAttempt(std::string url, std::string outcome);
    /// Sets the outcome of attempt `serial`, if it is still kept.
    void finishAttempt(std::uint64_t serial, std::string outcome);

    std::string packageId_;
    std::string version_;
    std::deque<Attempt> attempts_;
    std::uint64_t attemptSerial_ = 0;  // serial of the newest entry of attempts_
};
