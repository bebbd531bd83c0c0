/*
 * Start-up registers a repeating call by name, and each tick checks the animator's object before
 * setting the trigger, so a skipped tick is not made up later.
 */
#include "game/util/wait_and_animate.hpp"

#include "engine/scene/game_object.hpp"

void WaitAndAnimate::start() { invokeRepeating("Animate", waitTime, repeateTime); }

void WaitAndAnimate::Animate() {
    tw::Animator& animator = *_animator;
    if (animator.gameObject().activeInHierarchy()) animator.SetTrigger("Animate");
}

void WaitAndAnimate::describe(tw::TypeBuilder<WaitAndAnimate>& t) {
    t.field("_animator", &WaitAndAnimate::_animator)
        .field("waitTime", &WaitAndAnimate::waitTime)
        .field("repeateTime", &WaitAndAnimate::repeateTime)
        .op("Animate", &WaitAndAnimate::Animate);
}
