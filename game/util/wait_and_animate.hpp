#pragma once
// Sets the trigger "Animate" on an animator after `waitTime` seconds of game time and then
// every `repeateTime` seconds, skipping the ticks while the animator's object is inactive.
#include "engine/animation/animator.hpp"
#include "engine/core/ref.hpp"

class WaitAndAnimate : public tw::Component {
    TW_COMPONENT(WaitAndAnimate, tw::Component)
public:
    /// The animator to trigger (set by the scene designer).
    tw::Ref<tw::Animator> _animator;
    /// Seconds before the first trigger.
    float waitTime = 0.0f;
    /// Seconds between later triggers; must be above 0.
    float repeateTime = 1.0f;

    /// One tick: sets "Animate" when the animator's object is active in the hierarchy.
    void Animate();

    static void describe(tw::TypeBuilder<WaitAndAnimate>& t);

protected:
    void start() override;
};
