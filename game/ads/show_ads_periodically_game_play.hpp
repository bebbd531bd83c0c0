#pragma once
// The periodic interstitial during play, placed in the gameplay scene. While the device reports
// network reachability and the policy's in-play ads are on, it counts game time; once more than
// the policy's `inGameAdsDelayTime` has been counted, an interstitial is ready and that long has
// passed on the game clock since the last interstitial, it announces the ad with a short
// countdown (2, then 1: 1.2 s and 1.3 s of real time) and then asks the policy for an
// interstitial, AdMob first unless `isAdmobLimited`. The counter starts again from 0 when the
// countdown starts. With `doPauseTimeScale` the game stands still behind a full-screen countdown
// and goes on just before the ad is asked for; without it a strip along the bottom of the screen
// counts down over the running game.
//
// The countdown stays out of the way of the game's other screens: none starts while the game
// stands still (pause, the no-internet screen, a full-screen ad); a freeze of its own that ends
// while the pause dialog or the no-internet screen holds the game leaves the game to them (the
// no-internet screen then restores the running game when it goes); and a countdown that ends
// while the device is offline asks for no ad. Its instances (countdown and black cover) are made
// once per scene from their templates and go with the scene.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/template_ref.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/base/singleton.hpp"

class ShowAdsController;

class ShowAdsPeriodicallyGamePlay : public Singleton<ShowAdsPeriodicallyGamePlay> {
    TW_COMPONENT(ShowAdsPeriodicallyGamePlay, Singleton<ShowAdsPeriodicallyGamePlay>)
public:
    /// Game seconds counted towards the next periodic ad.
    float timeCounterToShowAd = 0;
    /// Freeze the game during the countdown and use the full-screen countdown.
    bool doPauseTimeScale = false;
    /// The black cover of the periodic ad, and its instance.
    tw::TemplateRef canvasBlackAdsTemplate;
    tw::Ref<tw::GameObject> canvasBlackAdsInstantiateObject;
    /// The countdown strip along the bottom (without `doPauseTimeScale`) and the full-screen
    /// countdown (with it), and the instance made from one of them.
    tw::TemplateRef canvasBlackAds_CounterTemplate_ScreenBottom;
    tw::TemplateRef canvasBlackAds_CounterTemplate_FullScreen;
    tw::Ref<tw::GameObject> canvasBlackAdsCounterInstantiateObject;

    /// Real seconds the countdown shows 2, then 1.
    static constexpr double kFirstCountSeconds = 1.2;
    static constexpr double kSecondCountSeconds = 1.3;

    /// The black cover: made once from its template, then shown, hidden or destroyed.
    void ShowBlackAdsCanvas();
    void HideBlackAdsCanvas();
    void DestroyBlackAdsCanvas();
    /// The countdown the same way; its template is chosen by `doPauseTimeScale` when it is made.
    void ShowBlackCounterCanvas();
    void HideBlackCounterCanvas();
    void DestroyBlackCounterCanvas();
    /// Starts the countdown to an interstitial now, whatever the counter (for designers and QA
    /// to see it); nothing while one is under way.
    void ShowAdCountdown();

    /// True while a countdown is under way.
    bool countdownRunning() const { return countdown_.running(); }
    /// The countdown's text for `counter` seconds: the full-screen variant's or the strip's.
    static std::string CountdownText(bool fullScreen, int counter);

    static void describe(tw::TypeBuilder<ShowAdsPeriodicallyGamePlay>& t);

protected:
    void update() override;
    void onDisable() override;

private:
    /// The policy's readiness test of an interstitial for the periodic ad (AdMob's held ad read
    /// as it is, MAX asked, which keeps MAX loading).
    bool IsInterstitialAdAvailable(ShowAdsController& policy);
    void startCountdown();
    tw::Routine countdown();
    void writeCountdown(int counter);
    /// Ends a freeze of the countdown's own: the game goes on unless another screen holds it.
    void endFreeze();
    tw::GameObject& made(tw::Ref<tw::GameObject>& instance, const tw::TemplateRef& tmpl);

    tw::Ref<tw::Text> timeCounterTextComponent;
    tw::RoutineHandle countdown_;
    bool frozeGame_ = false;
};
