#pragma once
// The tracking-authorisation step before GameAnalytics starts. When the component first runs,
// on iOS it asks GameAnalytics for the tracking prompt, with itself as the listener, and
// whichever of the four answers arrives starts GameAnalytics; on any other platform (Android)
// it starts GameAnalytics at once, without a prompt. It is the base of
// GameAnalyticsController, whose object therefore runs this step when it starts.
#include "engine/scene/component.hpp"
#include "kits/gameanalytics/game_analytics_att_listener.hpp"

class IDFAConsentStatusController : public tw::Component, public GameAnalyticsATTListener {
    TW_COMPONENT(IDFAConsentStatusController, tw::Component)
public:
    void GameAnalyticsATTListenerNotDetermined() override { startGameAnalytics(); }
    void GameAnalyticsATTListenerRestricted() override { startGameAnalytics(); }
    void GameAnalyticsATTListenerDenied() override { startGameAnalytics(); }
    void GameAnalyticsATTListenerAuthorized() override { startGameAnalytics(); }

    static void describe(tw::TypeBuilder<IDFAConsentStatusController>&) {}

protected:
    /// The prompt on iOS, GameAnalytics at once elsewhere.
    void start() override;

private:
    void startGameAnalytics();
};
