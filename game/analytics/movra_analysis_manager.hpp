#pragma once
// Firebase-only forms of the ad reports, behind the master switch `sendAnalytics` (nothing is
// sent while it is off). The game's own callers report through AdsAnalyticsController; this
// manager is for scenes that want Firebase alone:
// - a MAX revenue callback: the Firebase "ad_impression" report of ad_impression_reports.hpp;
// - an AdMob payment: added to the ad unit's running total under "tROAS" + the unit (the same
//   totals as AdsAnalyticsController), reported to Firebase and reset to "0" once it reaches
//   0.01 (Firebase drops the report while its app is not ready);
// - an event by name: a parameterless Firebase event.
// No reachability check here: Firebase Analytics keeps to its own rules.
//
// The remote-configuration entries and the two readiness events are declared for the scene
// designer; no remote-configuration service fetches the entries or raises the events yet.
//
// Main thread; a report from another thread is made on the main loop (main_loop_report.hpp).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/threads/main_loop_poster.hpp"
#include "game/gameflow/base/singleton.hpp"
#include "game/util/game_event.hpp"
#include "kits/admob_sandbox/admob_types.hpp"
#include "kits/max_sandbox/max_types.hpp"

/// The kind of value a remote-configuration entry holds.
enum class DataType { NUMBER = 0, STRING = 1, BOOLEAN = 2, JSON = 3 };

struct FirebaseRemoteData;

/// An event that carries a remote-configuration entry to its listeners.
class RemoteEvent {
public:
    using Listener = std::function<void(const FirebaseRemoteData&)>;
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Calls every listener with `entry`, in the order added.
    void invoke(const FirebaseRemoteData& entry) const {
        for (const Listener& listener : listeners_) listener(entry);
    }

private:
    std::vector<Listener> listeners_;
};

/// A remote-configuration entry as the scene designer declares it: its key, its kind and the
/// default of each kind.
struct FirebaseRemoteData {
    std::string name;
    DataType type = DataType::NUMBER;
    int DefaultValue_Number = 0;
    std::string DefaultValue_String;
    bool DefaultValue_Boolean = false;
    std::string DefaultValue_Json;
    RemoteEvent onFetched;
};

class MovraAnalysisManager : public Singleton<MovraAnalysisManager> {
    TW_COMPONENT(MovraAnalysisManager, Singleton<MovraAnalysisManager>)
public:
    std::vector<FirebaseRemoteData> remote_Data;
    std::optional<FirebaseRemoteData> remote_adsSettings;
    std::optional<FirebaseRemoteData> remote_LowEndDevices;
    GameEvent OnFirebaseInitialized;
    GameEvent OnRemoteConfigInitialized;
    /// Master switch of the reports.
    bool sendAnalytics = true;

    /// A MAX revenue callback: Firebase's "ad_impression"; `adString` is not used.
    void PaidAdAnalytics(const std::string& adString, const tw::max::MaxAdInfo& adInfo);
    /// An AdMob payment on the ad unit `adString` to its running total (see above); nothing
    /// when `info` or `adValue` is missing. A stored total that is not a number is logged as an
    /// error and left as it is.
    void PaidAdAnalytics(const std::string& adString, const tw::admob::ResponseInfo* info, const tw::admob::AdValue* adValue);
    /// A parameterless Firebase event named `adType`.
    void AdAnalysis(const std::string& adType);

    static void describe(tw::TypeBuilder<MovraAnalysisManager>& t);

protected:
    /// Registers the instance and makes the way back to the main loop.
    void awake() override;

private:
    tw::MainLoopPoster mainLoop_;
};
