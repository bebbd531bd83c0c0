#pragma once
// The offline guard: while the device reports no network it freezes the game (time scale 0)
// behind the no-internet screen, and when the network is back it restores the time scale it
// saved, lowers the screen and asks the ad policy for an interstitial (AdMob first).
//
// It checks every `waitTimeToCheck` seconds counted in physics steps per frame (one
// fixed step added each frame, whatever the time scale), so it goes on counting while the game
// is frozen, by itself or by another screen. The screen moves only at a check. Placed in the
// start-up services with `dontDestroyOnLoad`, the screen being a child of its object, so it
// guards every scene. Main thread only.
#include "engine/core/ref.hpp"
#include "engine/scene/game_object.hpp"
#include "game/gameflow/base/singleton.hpp"

class ContinuesInternetConnectivityController : public Singleton<ContinuesInternetConnectivityController> {
    TW_COMPONENT(ContinuesInternetConnectivityController, Singleton<ContinuesInternetConnectivityController>)
public:
    /// Seconds (in physics steps counted once per frame) between two checks.
    float waitTimeToCheck = 5;
    /// The no-internet screen; raised while the device is offline.
    tw::Ref<tw::GameObject> internetConnectivityCanvas;

    /// True when the device reports any network reachability.
    bool IsInternetAvailable() const;
    /// The time scale saved when the screen was raised.
    float savedTimeScale() const { return lastTimeScale; }
    /// Replaces the time scale restored when the screen goes: another screen whose freeze the
    /// guard saved has ended behind the no-internet screen.
    void setSavedTimeScale(float scale) { lastTimeScale = scale; }
    /// True while the no-internet screen is up.
    bool screenShown() const;

    static void describe(tw::TypeBuilder<ContinuesInternetConnectivityController>& t);

protected:
    void update() override;

private:
    /// Saves the current time scale, then freezes the game.
    void PauseTimeScale();
    /// Restores the saved time scale.
    void ResumeTimeScale();

    float timeCounter = 0;
    float lastTimeScale = 1;
    bool lastTimeScaleBool = false;  // kept for scene files that set it; nothing reads it
};
