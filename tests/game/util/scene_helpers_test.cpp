// The two delayed scene helpers: a repeating animator trigger and a timed hide.
#include "engine/animation/animator.hpp"
#include "game/util/wait_and_animate.hpp"
#include "game/util/wait_and_disable_2d.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

using SceneHelpersTest = SharedBaseTest;

TEST_F(SceneHelpersTest, WaitAndAnimateTriggersOnScheduleOnlyWhileTheAnimatorIsActive) {
    auto& animator = make<tw::Animator>("Dolphin");
    auto& animate = make<WaitAndAnimate>("Timer");
    animate._animator = &animator;
    // The first trigger comes after waitTime and the following ones every repeateTime: at 1 s, 3 s
    // and 5 s. The three runs below end at 1.1 s, 3.1 s and 5.1 s, each just past a tick.
    animate.waitTime = 1.0f;
    animate.repeateTime = 2.0f;
    seconds(1.1);
    EXPECT_EQ(animator.triggersSet(), std::vector<std::string>{"Animate"});
    animator.gameObject().setActive(false);
    seconds(2.0);  // the tick at 3 s does nothing
    EXPECT_EQ(animator.triggersSet().size(), 1u);
    animator.gameObject().setActive(true);
    seconds(2.0);  // the schedule went on: 5 s
    EXPECT_EQ(animator.triggersSet().size(), 2u);
    EXPECT_TRUE(animator.triggerPending("Animate"));
}

TEST_F(SceneHelpersTest, WaitAndAnimateWithoutAnAnimatorLogsEachTick) {
    auto& animate = make<WaitAndAnimate>("Timer");
    // The _animator reference is left unset, so a tick has nothing to trigger and reports that
    // instead.
    animate.repeateTime = 1.0f;
    seconds(1.1);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "missing reference _animator"));
}

TEST_F(SceneHelpersTest, WaitAndDisable2DHidesItsObjectFiveSecondsAfterEachEnabling) {
    auto& hide = make<WaitAndDisable2D>("Hint");
    tw::GameObject& hint = hide.gameObject();
    // 4.9 s and then 0.2 s more put the checks on either side of the 5 s limit.
    seconds(4.9);
    EXPECT_TRUE(hint.activeSelf());
    seconds(0.2);
    EXPECT_FALSE(hint.activeSelf());

    hint.setActive(true);
    seconds(3);
    hint.setActive(false);  // hidden early by something else, then shown again
    // Enabling it again must start a new wait of 5 s. If the first one went on, its remaining 2 s
    // would hide the object well before the check at 4.9 s.
    hint.setActive(true);
    seconds(4.9);
    EXPECT_TRUE(hint.activeSelf());
    seconds(0.2);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(SceneHelpersTest, WaitAndDisable2DDestroysWhenAskedTo) {
    tw::GameObject& hint = liveScene().createObject("Hint");
    // The object is inactive while dontDestroy is changed, so the wait begins with the activation
    // below, after the field has its value.
    hint.setActive(false);
    auto& hide = hint.addComponent<WaitAndDisable2D>();
    hide.dontDestroy = false;
    hint.setActive(true);
    seconds(5.1);
    // Both lookups must fail: a hidden object would not be enough here, as the object itself has
    // to be gone.
    EXPECT_EQ(engine.find("Hint"), nullptr);
    EXPECT_EQ(engine.findByPath("/Hint"), nullptr);
}

}  // namespace
