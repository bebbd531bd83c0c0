/*
 * Turns each static call into a coroutine on the shared instance: the instance is looked up first,
 * then the matching private routine is started with the callback moved into it. The routines
 * differ only in what they wait for.
 */
#include "game/util/wait_routine_extensions.hpp"

#include "kits/consent/consent_information.hpp"

namespace {
constexpr float kBlackAlpha = 0.95f;
}  // namespace

WaitRoutineExtensions& WaitRoutineExtensions::active() {
    return tw::require(Instance(), "WaitRoutineExtensions instance");
}

void WaitRoutineExtensions::ReturnEventAfterTime(double timeToWait, std::function<void()> functionToCall) {
    WaitRoutineExtensions& self = active();
    self.startRoutine(self.afterGameTime(timeToWait, std::move(functionToCall)));
}

void WaitRoutineExtensions::ReturnEventAfterTime_RealTime(double timeToWait, std::function<void()> functionToCall) {
    WaitRoutineExtensions& self = active();
    self.startRoutine(self.afterRealTime(timeToWait, std::move(functionToCall)));
}

void WaitRoutineExtensions::ReturnEventWhenScreenIsBlack(tw::Graphic* screenFadeImage, std::function<void()> functionToCall) {
    WaitRoutineExtensions& self = active();
    // The routine may wait for many frames, so it gets a Ref rather than the raw pointer. The
    // label gives the reference a name.
    tw::Ref<tw::Graphic> image(screenFadeImage);
    image.setLabel("screenFadeImage");
    self.startRoutine(self.whenScreenIsBlack(std::move(image), std::move(functionToCall)));
}

void WaitRoutineExtensions::WaitUntilConsentIsTaken(std::function<void()> functionToCall) {
    WaitRoutineExtensions& self = active();
    self.startRoutine(self.whenConsentIsTaken(std::move(functionToCall)));
}

// The callback is taken by value so that the coroutine's frame owns it; a reference would dangle
// once the starting call has returned.
tw::Routine WaitRoutineExtensions::afterGameTime(double seconds, std::function<void()> f) {
    co_await tw::wait::seconds(seconds);
    // An empty function is accepted: the wait runs its full length and ends without a call.
    if (f) f();
}

tw::Routine WaitRoutineExtensions::afterRealTime(double seconds, std::function<void()> f) {
    co_await tw::wait::realSeconds(seconds);
    if (f) f();
}

// The test comes before the first wait, so an image that starts at 0.95 needs no physics step,
// while one at 0.94 waits for at least one.
tw::Routine WaitRoutineExtensions::whenScreenIsBlack(tw::Ref<tw::Graphic> image, std::function<void()> f) {
    while (image->color.a < kBlackAlpha) co_await tw::wait::physicsStep();
    if (f) f();
}

tw::Routine WaitRoutineExtensions::whenConsentIsTaken(std::function<void()> f) {
    // A consent service that cannot be set up (a bad [sandbox.consent]) ends the wait here.
    ConsentInformation& consent = consentInformation(engine());
    while (!consent.canRequestAds()) co_await tw::wait::endOfFrame();
    if (f) f();
}
