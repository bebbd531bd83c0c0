#pragma once
// The four answers of the iOS tracking-authorisation prompt that GameAnalytics asks for.
class GameAnalyticsATTListener {
public:
    virtual ~GameAnalyticsATTListener() = default;
    /// The user has not decided.
    virtual void GameAnalyticsATTListenerNotDetermined() = 0;
    /// Tracking is restricted on this device (parental controls, say).
    virtual void GameAnalyticsATTListenerRestricted() = 0;
    /// The user denied tracking.
    virtual void GameAnalyticsATTListenerDenied() = 0;
    /// The user allowed tracking.
    virtual void GameAnalyticsATTListenerAuthorized() = 0;
};
