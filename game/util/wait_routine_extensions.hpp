#pragma once
// Runs a callback later, under one of four waiting rules. Each call starts a separate waiting
// routine owned by the single instance and returns at once, so a wait does not depend on its
// caller staying alive. A wait ends silently, without calling back, when the instance is
// destroyed or its object deactivated; a callback runs at most once; a callback that throws
// ends only its own wait (the engine logs the error). The calls throw SceneSetupError when
// there is no active instance.
#include <functional>

#include "engine/render/graphic.hpp"
#include "engine/routine/routine.hpp"
#include "game/gameflow/base/singleton.hpp"

class WaitRoutineExtensions : public Singleton<WaitRoutineExtensions> {
    TW_COMPONENT(WaitRoutineExtensions, Singleton<WaitRoutineExtensions>)
public:
    /// Calls `functionToCall` after `timeToWait` seconds of game time (stands still while the
    /// time scale is 0, stretches with it).
    static void ReturnEventAfterTime(double timeToWait, std::function<void()> functionToCall);
    /// Calls `functionToCall` after `timeToWait` seconds of real time, whatever the time scale.
    static void ReturnEventAfterTime_RealTime(double timeToWait, std::function<void()> functionToCall);
    /// Calls `functionToCall` once the alpha of `screenFadeImage` is 0.95 or more: tested at once
    /// (calling back within this call when it already is) and then after every physics step.
    /// A missing image fails the wait with an error at its first test.
    static void ReturnEventWhenScreenIsBlack(tw::Graphic* screenFadeImage, std::function<void()> functionToCall);
    /// Calls `functionToCall` once the consent service says that ads may be requested: asked at
    /// once and then at the end of every frame.
    static void WaitUntilConsentIsTaken(std::function<void()> functionToCall);

private:
    static WaitRoutineExtensions& active();
    tw::Routine afterGameTime(double seconds, std::function<void()> f);
    tw::Routine afterRealTime(double seconds, std::function<void()> f);
    tw::Routine whenScreenIsBlack(tw::Ref<tw::Graphic> image, std::function<void()> f);
    tw::Routine whenConsentIsTaken(std::function<void()> f);
};
