// The ad-flags download against a real loopback server, with the game clock driven by the
// engine: the retry schedule on reachable game time, the request address, every way a
// download fails, and how an entry is applied (six entries a frame, a bad delay, duplicate
// entries, the version kill-switch).
#include "game/remote/show_ads_flag_server_download.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/platform/curl_http_client.hpp"
#include "engine/platform/game_config.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"
#include "tests/support/closed_port.hpp"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

// ownEntry() and several tests spell this id out inside raw JSON, so a change here must be made
// there too. The version works the same way: an entry whose BundleVersionCode is "1.4.0" hits the
// kill-switch, one with "1.3.9" does not.
constexpr const char* kPackage = "com.tidewater.shipdriving";
constexpr const char* kVersion = "1.4.0";

/// An entry for this app, as the studio writes one, with `extra` keys appended.
std::string ownEntry(const std::string& extra = "") {
    // The closing brace follows `extra` directly, so `extra` has to start with a comma, as in `,
    // "InterstitialAdDelayTime": "20"`. Left empty, the object is already complete.
    return R"({"BundleId": "com.tidewater.shipdriving", "ShowAdsFlag": true, "ShowAppOpenAdsFlag": true, "DoShowMediatedBanner": true,
               "DoShowMediatedAppOpen": true, "DoShowAppOpenAfterAd": true, "ShowCustomNativeAdsFlag": true, "ShowBannerAdsFlag": true,
               "ShowRewardedAdsFlag": true, "ShowInGameAds": true, "IsAdmobLimited": true, "DoShowAdsOnVehiclePickup": true)" +
           extra + "}";
}
// The number makes the ids distinct: 1 gives "com.tidewater.other1", which never equals this app's
// id.
std::string otherEntry(int n) { return R"({"BundleId": "com.tidewater.other)" + std::to_string(n) + R"(", "ShowAdsFlag": true})"; }
std::string fileOf(const std::vector<std::string>& entries) {
    std::string s = R"({"AdIds": [)";
    // The separator goes before each entry but the first, so one entry gets no comma and an empty
    // list still gives valid JSON.
    for (std::size_t i = 0; i < entries.size(); ++i) s += (i ? ", " : "") + entries[i];
    return s + "]}";
}

// Two sides meet in this fixture: an HTTP server answering on its own threads, and the engine with
// its downloader on the test's thread. What they share (`reply`, `targets`, `released`) is guarded
// by `mutex`. A test normally picks the answer with one of the serve functions, creates the
// downloader, lets frames run through frame(), playFor() or untilFinished(), and then reads the
// recorded attempts, the requests and the policy. The destructor lets a held reply go before it
// stops the server.
class DownloadTest : public AdPolicyTest {
protected:
    DownloadTest() {
        // Runs on a server thread. The request is noted before it is answered, so failed downloads
        // are counted too.
        server.Get("/flags.json", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(mutex);
                targets.push_back(req.target);
                // Copied under the lock but called after it is given up: the reply from
                // serveHeld() locks the same mutex, which is not recursive, and would deadlock
                // otherwise. The copy also lets a test set a new reply while an old one is still
                // being sent.
                reply = this->reply;
            }
            reply(res);
        });
        server.set_keep_alive_max_count(1);  // stopping waits out kept-alive connections otherwise
        // Binding comes before the thread starts because address() needs the port for the
        // configuration below. The wait after it makes sure the server is accepting before a test
        // can send anything or the destructor can stop it.
        port = server.bind_to_any_port("127.0.0.1");
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);

        HttpSettings http;
        http.connectTimeoutSeconds = 1;
        // Far below the 5 s that a held reply may wait, so the client gives up first in the
        // time-out case, and also below the 5 s that frame() allows a request.
        http.timeoutSeconds = 0.3;
        client = std::make_shared<CurlHttpClient>(engine.mainLoopPoster(), http);
        // The client and the configuration are provided here, before startDownloader() creates the
        // component that needs them.
        engine.provide<HttpClient>(client);
        auto config = std::make_shared<GameConfig>();
        config->app.packageId = kPackage;
        config->app.version = kVersion;
        // Ends in "t=" because the time stamp is appended with nothing in between.
        config->servers.adFlagsUrl = address() + "/flags.json?t=";
        engine.provide<GameConfig>(config);
        verboseLogging();
    }
    ~DownloadTest() override {
        // The order matters: a handler still waiting in serveHeld() would hold up the shutdown for
        // up to 5 s. Stopping the server then makes listen_after_bind() return, without which the
        // join would not end; destroying the thread unjoined would terminate the program.
        release();
        server.stop();
        serverThread.join();
    }

public:
    // What the server answers from now on (the table rows set it).
    using Reply = std::function<void(httplib::Response&)>;
    // Takes effect with the next request; one already being answered keeps the reply it copied.
    void serve(Reply r) {
        std::lock_guard lock(mutex);
        reply = std::move(r);
    }
    void serveFile(const std::string& body) {
        // The body is captured by value, since the reply is called long after this function has
        // returned.
        serve([body](httplib::Response& res) { res.set_content(body, "application/json"); });
    }
    /// Answers `body` only once released (at the latest when the test ends).
    void serveHeld(const std::string& body) {
        serve([this, body](httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so release() and requests() can still take it meanwhile.
            // The flag is never set back: after release(), later held replies go out at once.
            releasedCv.wait_for(lock, 5s, [this] { return released; });
            res.set_content(body, "application/json");
        });
    }

protected:
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<std::string> requests() {
        // Hands out a copy, so the caller can look through it while the server thread adds more.
        std::lock_guard lock(mutex);
        return targets;
    }
    /// Lets a held reply go.
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        releasedCv.notify_all();
    }

    /// The downloader, placed as in the start-up services; it starts in the next frame.
    ShowAdsFlag_ServerDownload& startDownloader() {
        // Kept for untilFinished() and attemptTimes(), which dereference the pointer and so need
        // this call first.
        download = &make<ShowAdsFlag_ServerDownload>("ShowAdsFlag_ServerDownload");
        return *download;
    }

    /// One frame of 1/60 s; then, while a request is out, frames of no time at all until its
    /// outcome has been handed over (a loopback request takes a few milliseconds of real time),
    /// so that game time moves only by whole frames.
    void frame() {
        engine.runFrame(1.0 / 60.0);
        // Real time, since game time stands still in the loop below. A request that never returns
        // ends in the assertion after 5 s and not in a hang.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (client->inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(200us);
            // The client was given the engine's main-loop poster, so an outcome needs a running
            // frame to arrive; sleeping alone would not bring it in.
            engine.runFrame(0.0);
        }
        ASSERT_EQ(client->inFlight(), 0u) << "a request did not come back";
    }
    void playFor(double seconds) {
        // Ends only when now() advances, which is why the paused test counts frames instead. The
        // small margin in the loop absorbs the rounding of many added sixtieths, which could
        // otherwise cost one frame too many.
        const double until = now() + seconds;
        while (now() < until - 1e-9) frame();
    }
    /// Frames until the downloader has a finished attempt with an outcome (at most 10 s).
    void untilFinished() {
        for (int i = 0; i < 600; ++i) {
            frame();
            // An attempt can stay "pending" after its request has come back, because the entries
            // are walked over several frames. Waiting for the client alone would be too early.
            if (!download->attempts().empty() && download->attempts().back().outcome != "pending") return;
        }
        // Leaves this helper only; the calling test carries on with its next line.
        FAIL() << "no attempt finished";
    }
    std::vector<double> attemptTimes() const {
        std::vector<double> t;
        for (const auto& a : download->attempts()) t.push_back(a.gameTime);
        return t;
    }

    httplib::Server server;
    int port = 0;
    std::thread serverThread;
    std::mutex mutex;
    std::condition_variable releasedCv;
    bool released = false;
    // A test that serves nothing gets a 500 for each request, which is what the retry tests build
    // on.
    Reply reply = [](httplib::Response& res) { res.status = 500; };
    std::vector<std::string> targets;
    std::shared_ptr<CurlHttpClient> client;
    ShowAdsFlag_ServerDownload* download = nullptr;
};

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Sizes first: the loop indexes `expected` by the length of `actual`.
    ASSERT_EQ(actual.size(), expected.size());
    // An attempt can only start on a frame, so its time may be off by up to one and a half frames,
    // 0.025 s.
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.5 / 60.0) << "attempt " << i << " " << ::testing::PrintToString(actual);
}

TEST_F(DownloadTest, RetriesAtGrowingGapsOfReachableGameTime) {
    startDownloader();
    playFor(56);
    // The gaps are 5, 5, 10, 15 and 20 s, which add up to these times. Playing 56 s ends one
    // second after the sixth attempt.
    expectNear(attemptTimes(), {0, 5, 10, 20, 35, 55});
    EXPECT_EQ(requests().size(), 6u);
    // One less than the six requests: the first attempt is not counted as a retry.
    EXPECT_EQ(download->attemptCounter, 5);
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
}

TEST_F(DownloadTest, TheCountdownStandsStillWhileTheDeviceIsOffline) {
    startDownloader();
    playFor(2);
    reachability->force(NetworkReachability::NotReachable);
    playFor(30);
    EXPECT_EQ(requests().size(), 1u);
    reachability->force(std::nullopt);
    playFor(19);
    // Two of the first 5 s had passed when the network went. The 30 s offline do not count, so the
    // remaining 3 s run from 32 to 35; the next gaps of 5 and 10 s give 40 and 50. Play ends at
    // 51.
    expectNear(attemptTimes(), {0, 35, 40, 50});
    EXPECT_EQ(requests().size(), 4u);
}

TEST_F(DownloadTest, TheCountdownStandsStillWhileTimeIsPaused) {
    startDownloader();
    playFor(1);
    engine.time().setTimeScale(0);
    // Ten seconds' worth of frames, twice the first gap, so a countdown on unscaled time would
    // show up as a second request.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(requests().size(), 1u);
    engine.time().setTimeScale(1);
    // With the second played before the pause this makes 5.1 s of game time, just past the first
    // gap.
    playFor(4.1);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(DownloadTest, OfflineAtStartNoRequestIsSent) {
    reachability->force(NetworkReachability::NotReachable);
    startDownloader();
    playFor(10);
    EXPECT_TRUE(requests().empty());
    // Being offline uses up the first attempt but does not let the countdown to the next one run,
    // so ten seconds bring no second entry. The attempt is recorded although no address was built
    // for it.
    ASSERT_EQ(download->attempts().size(), 1u);
    EXPECT_EQ(download->attempts()[0].outcome, "no network");
    EXPECT_EQ(download->attempts()[0].url, "");
}

TEST_F(DownloadTest, TheAddressCarriesTheUnixTimeInWholeSecondsDirectlyAppended) {
    // Read before and after the request to bracket its stamp. Both are cut to whole seconds like
    // the stamp itself, so the bounds are inclusive.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    startDownloader();
    frame();
    const auto after = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_EQ(requests().size(), 1u);
    std::smatch m;
    const std::string target = requests()[0];
    // The pattern must match the whole target: no leading zero, no fraction and nothing after the
    // digits.
    ASSERT_TRUE(std::regex_match(target, m, std::regex(R"(/flags\.json\?t=([1-9][0-9]*))"))) << target;
    const long long stamp = std::stoll(m[1].str());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(download->attempts()[0].url, address() + target);
    // Compares lengths, not values, because the second may have changed since the request was
    // sent.
    EXPECT_EQ(ShowAdsFlag_ServerDownload::getUTCTime().size(), m[1].str().size());
}

// One way for a download to fail. `arrange` is a free function working on the fixture from
// outside, so the serve functions it calls have to be public.
struct FailedDownload {
    const char* name;
    std::function<void(DownloadTest&)> arrange;
    const char* outcome;  // a fragment of the attempt's outcome (and of the logged error)
};

class FailedDownloads : public DownloadTest, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloads, ChangeNothingAndTheAttemptsGoOn) {
    // Before the downloader exists, so that its very first request already meets the failure.
    GetParam().arrange(*this);
    startDownloader();
    untilFinished();
    const std::string outcome = download->attempts().back().outcome;
    EXPECT_NE(outcome.find(GetParam().outcome), std::string::npos) << outcome;
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
    EXPECT_FALSE(policy->showInterstitialAdsFlag || policy->showBannerAdsFlag || policy->doShowMediatedBanner);  // the scene's values
    EXPECT_EQ(policy->interstitialAdDelayTime, 10.0f);
    EXPECT_FALSE(policy->initialAdsCallDone());
    // Both prefixes are tested at position 0 and then cut off after the first ": ". From
    // "unreadable: not JSON" the text "not JSON" must appear in the log. The outcome "no entry for
    // this app" has neither prefix and is not looked up.
    if (outcome.rfind("failed: ", 0) == 0 || outcome.rfind("unreadable: ", 0) == 0) {  // the error text, through the logging wrapper
        EXPECT_TRUE(logged(LogLevel::Info, outcome.substr(outcome.find(": ") + 2))) << outcome;
    }

    // The next attempt comes 5 s after the first, and a good file then applies.
    release();
    // The same downloader is kept, so this shows that a failed attempt leaves nothing behind that
    // blocks a later good one.
    serveFile(fileOf({ownEntry()}));
    download->serverUrlForLinks = address() + "/flags.json?t=";
    playFor(5.1);
    EXPECT_TRUE(download->dataDownloadedFromServerFlag);
    EXPECT_TRUE(policy->initialAdsCallDone());
}

// The last two rows are downloads that succeed and parse but hold nothing for this app; they must
// count as failures too, or the attempts would end. The row names become test names, so they have
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedDownloads,
    ::testing::Values(
        FailedDownload{"ServerError", [](DownloadTest& test) { test.serve([](httplib::Response& r) { r.status = 500; }); }, "failed: HTTP/1.1 500"},
        FailedDownload{"SlowerThanTheTimeOut", [](DownloadTest& test) { test.serveHeld(fileOf({ownEntry()})); }, "failed: Operation timed out"},
        FailedDownload{"TruncatedBody",
                       [](DownloadTest& test) {
                           test.serve([](httplib::Response& r) {
                               const std::string whole = fileOf({ownEntry()});
                               // The full size is announced as the content length while half of it
                               // is written. The client therefore sees a broken transfer and not a
                               // short but complete body, which would be reported as unreadable.
                               r.set_content_provider(whole.size(), "application/json", [whole](size_t, size_t, httplib::DataSink& sink) {
                                   sink.write(whole.data(), whole.size() / 2);
                                   return false;  // the connection drops halfway
                               });
                           });
                       },
                       "failed: "},
        FailedDownload{"InvalidJson", [](DownloadTest& test) { test.serveFile("<html>Service Unavailable</html>"); }, "unreadable: not JSON"},
        FailedDownload{"WrongShape", [](DownloadTest& test) { test.serveFile(R"({"AdIds": [{"BundleId": "com.tidewater.shipdriving", "ShowAdsFlag": "yes"}]})"); },
                       "unreadable: AdIds[0] (\"com.tidewater.shipdriving\"): \"ShowAdsFlag\": expected true or false"},
        FailedDownload{"NoEntryForThisApp", [](DownloadTest& test) { test.serveFile(fileOf({otherEntry(1), otherEntry(2)})); }, "no entry for this app"},
        FailedDownload{"NoAdIds", [](DownloadTest& test) { test.serveFile(R"({"Apps": []})"); }, "no entry for this app"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DownloadTest, ARefusedConnectionIsLoggedAndRetried) {
    startDownloader();
    // Set after the component is created but before its first frame, so the first request already
    // goes to the closed port.
    download->serverUrlForLinks = "http://127.0.0.1:" + std::to_string(closedPort()) + "/flags.json?t=";
    untilFinished();
    EXPECT_NE(download->attempts().back().outcome.find("failed: "), std::string::npos);
    // Without its first letter the fragment matches "Connect" as well as "connect".
    EXPECT_TRUE(logged(LogLevel::Info, "onnect"));
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
    playFor(5.1);
    EXPECT_EQ(download->attempts().size(), 2u);
}

TEST_F(DownloadTest, AFileWithoutThisAppIsDownloadedAgainOnEveryAttempt) {
    serveFile(fileOf({otherEntry(1)}));
    startDownloader();
    playFor(10.1);
    // The attempts fall at 0, 5 and 10 s. Each one asks the server again, although the first
    // answer was well-formed.
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_FALSE(download->adsToShowFlagStructList.AdIds);  // cleared after each walk
}

TEST_F(DownloadTest, AnAppliedEntrySetsThePolicyAndEndsTheAttempts) {
    serveFile(fileOf({otherEntry(1),
                      ownEntry(R"(, "InGameAdsDelayTime": "75", "InterstitialAdDelayTime": "0", "RewardedAdDelayTime": "45", "BundleVersionCode": "1.3.9")")}));
    // This and the next value are set by hand because the entry has no say in them; both must
    // survive its application.
    policy->bannerCountType = BannerCountType::SingleBanner;
    policy->waitTimeToCallAppOpenAfterHideBanner = 0.75f;
    startDownloader();
    untilFinished();
    EXPECT_EQ(download->attempts().back().outcome, "applied");
    EXPECT_TRUE(download->dataDownloadedFromServerFlag);
    EXPECT_TRUE(policy->showInterstitialAdsFlag && policy->showAppOpenAdsFlag && policy->doShowMediatedBanner &&
                policy->doShowMediatedAppOpen && policy->doShowAppOpenAfterAd && policy->showCustomNativeAdsFlag &&
                policy->showBannerAdsFlag && policy->showRewardedAdsFlag && policy->doShowInGameAds && policy->isAdmobLimited &&
                policy->doShowAdsOnVehiclePickup);
    EXPECT_EQ(policy->inGameAdsDelayTime, 75.0f);
    EXPECT_EQ(policy->interstitialAdDelayTime, 0.0f);  // a gap of zero seconds
    EXPECT_EQ(policy->rewardedAdDelayTime, 45.0f);
    EXPECT_EQ(policy->bannerCountType, BannerCountType::SingleBanner);  // not the server's
    EXPECT_EQ(policy->waitTimeToCallAppOpenAfterHideBanner, 0.75f);
    EXPECT_TRUE(policy->initialAdsCallDone());
    EXPECT_FALSE(download->adsToShowFlagStructList.AdIds);
    // Long enough for the attempts that would otherwise come at 5, 10, 20, 35 and 55 s.
    playFor(60);
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(DownloadTest, TheVersionKillSwitchTurnsEveryFormatOffButStillStartsUp) {
    // The version equals the app's own, and that is what triggers the switch. The delays are given
    // too, to show that they are still taken over.
    serveFile(fileOf({ownEntry(R"(, "InGameAdsDelayTime": "75", "InterstitialAdDelayTime": "12", "RewardedAdDelayTime": "45", "BundleVersionCode": "1.4.0")")}));
    startDownloader();
    untilFinished();
    EXPECT_FALSE(policy->showInterstitialAdsFlag || policy->showAppOpenAdsFlag || policy->showCustomNativeAdsFlag ||
                 policy->showRewardedAdsFlag || policy->showBannerAdsFlag || policy->doShowInGameAds || policy->doShowAdsOnVehiclePickup);
    // The switch clears the seven flags above but leaves these four as the entry set them.
    EXPECT_TRUE(policy->doShowMediatedBanner && policy->doShowMediatedAppOpen && policy->doShowAppOpenAfterAd && policy->isAdmobLimited);
    EXPECT_EQ(policy->inGameAdsDelayTime, 75.0f);
    EXPECT_EQ(policy->interstitialAdDelayTime, 12.0f);
    EXPECT_EQ(policy->rewardedAdDelayTime, 45.0f);
    EXPECT_TRUE(download->dataDownloadedFromServerFlag);
    EXPECT_TRUE(policy->initialAdsCallDone());
    EXPECT_EQ(calls, CallJournal{"AdMob.SubscribeAppStateChanged"});  // started, loading nothing
}

TEST_F(DownloadTest, AnEntryWithoutAVersionSwitchesNoVersionOff) {
    engine.service<GameConfig>()->app.version = "";
    // The entry carries no BundleVersionCode, so the flags it turns on must stay on.
    serveFile(fileOf({ownEntry()}));
    startDownloader();
    untilFinished();
    EXPECT_TRUE(policy->showInterstitialAdsFlag);
}

TEST_F(DownloadTest, TwoEntriesForThisAppTheLaterOneStands) {
    // The two entries disagree on purpose. The second also omits DoShowMediatedBanner, which the
    // first sets to true: an entry replaces the former values as a whole and is not merged into
    // them.
    serveFile(fileOf({ownEntry(R"(, "InterstitialAdDelayTime": "20")"), otherEntry(1),
                      R"({"BundleId": "com.tidewater.shipdriving", "ShowAdsFlag": false, "InterstitialAdDelayTime": "25"})"}));
    startDownloader();
    untilFinished();
    EXPECT_EQ(policy->interstitialAdDelayTime, 25.0f);
    EXPECT_FALSE(policy->showInterstitialAdsFlag);
    EXPECT_FALSE(policy->doShowMediatedBanner);  // the later entry's default
    std::vector<AdVerdict> startUps;
    // The log holds other decisions as well, so the start-up requests are picked out. There is one
    // for each applied entry, and the policy accepts the first.
    for (const AdDecision& d : AdDecisionLog::of(engine).decisions())
        if (d.request == AdRequest::StartUp) startUps.push_back(d.verdict);
    EXPECT_EQ(startUps, (std::vector<AdVerdict>{AdVerdict::Started, AdVerdict::Refused}));  // once, then "already started"
}

TEST_F(DownloadTest, ThirteenEntriesAreAppliedOverThreeFrames) {
    std::vector<std::string> entries;
    // Indices 0, 6 and 12 are this app's, the first entry of each group of six, with delays of
    // 100, 106 and 112. The value therefore changes exactly once in each frame of the walk.
    for (int i = 0; i < 13; ++i)
        entries.push_back(i % 6 == 0 ? R"({"BundleId": "com.tidewater.shipdriving", "InGameAdsDelayTime": ")" + std::to_string(100 + i) + R"("})"
                                     : otherEntry(i));
    serveFile(fileOf(entries));
    startDownloader();
    std::vector<float> perFrame;  // the delay after each frame, once the walk began
    for (int i = 0; i < 600 && perFrame.size() < 4; ++i) {
        // Runs single frames directly, because frame() may run several while a request is out and
        // would hide steps of the walk.
        engine.runFrame(1.0 / 60.0);
        // 90 is the delay before the download. Recording starts with the first other value and
        // then takes each frame, even an unchanged one, so the fourth value shows that the walk is
        // over.
        if (policy->inGameAdsDelayTime != 90.0f || !perFrame.empty()) perFrame.push_back(policy->inGameAdsDelayTime);
        if (client->inFlight() > 0) std::this_thread::sleep_for(200us);
    }
    EXPECT_EQ(perFrame, (std::vector<float>{100, 106, 112, 112}));  // entries 0-5, 6-11, 12
}

// `key` names the delay that gets the unusable text; the other fields are what the policy holds
// after the copying broke off there.
struct BadDelay {
    const char* key;
    float inGame, interstitial, rewarded;  // the policy's delays after the application stopped
    bool isAdmobLimited;                   // copied before InterstitialAdDelayTime
};

class BadDelays : public DownloadTest, public ::testing::WithParamInterface<BadDelay> {};

TEST_P(BadDelays, StopTheApplicationAtThatKey) {
    const BadDelay& b = GetParam();
    // Gives the tested key "12.5" and the other keys their good value. Wrapping one side in
    // std::string compares the text and not the two pointers.
    const auto value = [&](const char* key, const char* good) { return std::string("\"") + key + "\": \"" + (b.key == std::string(key) ? "12.5" : good) + "\""; };
    // The version is the app's own, so going on to the kill-switch would clear the flags. That
    // they are still true below proves the application stopped before it.
    serveFile(fileOf({ownEntry(", " + value("InGameAdsDelayTime", "75") + ", " + value("InterstitialAdDelayTime", "12") + ", " +
                               value("RewardedAdDelayTime", "45") + R"(, "BundleVersionCode": "1.4.0")")}));
    startDownloader();
    untilFinished();
    EXPECT_EQ(download->attempts().back().outcome, std::string("stopped: \"") + b.key + "\" holds \"12.5\", not a whole number of seconds");
    EXPECT_TRUE(logged(LogLevel::Error, std::string("ad flags for com.tidewater.shipdriving: \"") + b.key + "\""));
    EXPECT_TRUE(policy->showInterstitialAdsFlag && policy->doShowInGameAds);  // copied before it; the kill-switch skipped
    EXPECT_EQ(policy->inGameAdsDelayTime, b.inGame);
    EXPECT_EQ(policy->isAdmobLimited, b.isAdmobLimited);
    EXPECT_EQ(policy->interstitialAdDelayTime, b.interstitial);
    EXPECT_EQ(policy->rewardedAdDelayTime, b.rewarded);
    EXPECT_FALSE(download->dataDownloadedFromServerFlag);
    EXPECT_FALSE(policy->initialAdsCallDone());
    playFor(5.1);
    EXPECT_EQ(requests().size(), 2u);  // the attempts go on
}

// The delays start at 90, 10 and 30, and the good ones are 75, 12 and 45, copied in the order
// in-game, interstitial, rewarded. A bad second key thus leaves 75, 10, 30: the first is new, the
// other two are untouched. The rewarded delay stays 30 in each row because it comes last.
INSTANTIATE_TEST_SUITE_P(Keys, BadDelays,
                         ::testing::Values(BadDelay{"InGameAdsDelayTime", 90, 10, 30, false}, BadDelay{"InterstitialAdDelayTime", 75, 10, 30, true},
                                           BadDelay{"RewardedAdDelayTime", 75, 12, 30, true}),
                         [](const auto& p) { return std::string(p.param.key); });

}  // namespace
}  // namespace tw::testing
