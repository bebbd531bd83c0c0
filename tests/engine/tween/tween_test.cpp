// Easing curves and position tweens: shapes, timing at 60 fps, time scale, completion,
// cancellation and the end of a tween whose object is destroyed.
#include "engine/tween/easing.hpp"
#include "engine/tween/tweens.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

TEST(EasingTest, SpringOvershootsThenSettlesExactlyOnTheTarget) {
    EXPECT_EQ(springCurve(0.0f), 0.0f);
    EXPECT_EQ(springCurve(1.0f), 1.0f);
    float peak = 0;
    // Samples the inside of the curve, 0.01 to 0.99, since the peak lies before the end.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, springCurve(static_cast<float>(i) / 100));
    EXPECT_GT(peak, 1.05f);
    // The last tenth has to stay within one hundredth of the target, so the swing has died down
    // before the curve ends.
    for (int i = 90; i <= 100; ++i) EXPECT_NEAR(springCurve(static_cast<float>(i) / 100), 1.0f, 0.01f);
    // As a tweeny easing it maps onto any range.
    EXPECT_FLOAT_EQ(spring(1.0f, 10.0f, 20.0f), 20.0f);
    // The arguments are progress, start and end: progress 0 gives 10 and progress 1 gives 20.
    EXPECT_FLOAT_EQ(spring(0.0f, 10.0f, 20.0f), 10.0f);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::Spring, Ease::OutBounce}) {
        // Names the curve by its enum number in a failure message.
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(easeValue(e, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(easeValue(e, 1.0f), 1.0f, 1e-6);
    }
    // Out-bounce never passes the target: it bounces back from it.
    for (int i = 0; i <= 100; ++i) EXPECT_LE(easeValue(Ease::OutBounce, static_cast<float>(i) / 100), 1.0f + 1e-6f);
    EXPECT_FLOAT_EQ(easeValue(Ease::Linear, 0.25f), 0.25f);
}

class TweenTest : public EngineTest {
protected:
    TweenTest() : object(engine.createScene("Test").createObject("Playbtn")) {}

    glm::vec3 at() const { return object.transform().localPosition(); }

    // Refers to an object owned by the scene, so at() must not be called once a test has destroyed
    // it.
    GameObject& object;
    int completions = 0;
};

TEST_F(TweenTest, MoveReachesItsTargetAfterTheDurationAt60Fps) {
    for (Ease e : {Ease::Linear, Ease::Spring, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        // The previous curve left the object on the target. Without a new start the check that it
        // has not yet arrived would fail.
        object.transform().setLocalPosition({0, -400, 0});
        completions = 0;
        const glm::vec3 target{12.5f, 80.25f, 0};
        TweenHandle h = tweens(engine).moveLocal(object, target, 1.0, e).setOnComplete([this] { ++completions; });
        // One second is 60 frames, so after 59 the tween is one frame short; the next frame has to
        // land on the target exactly, not merely close to it.
        frames(59);
        EXPECT_TRUE(h.running());
        EXPECT_NE(at(), target);
        frames(1);
        EXPECT_EQ(at(), target);
        EXPECT_FALSE(h.running());
        // Extra frames would reveal a second completion call or a further change of position.
        frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(at(), target);
    }
    EXPECT_EQ(engine.routines().activeCount(), 0u);  // nothing runs once the tweens are over
}

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfTime) {
    tweens(engine).moveLocal(object, {100, 0, 0}, 2.0);
    frames(60);
    // 60 frames are one second of two, so x is 50 give or take rounding in the summed frame times.
    EXPECT_NEAR(at().x, 50.0f, 0.05f);
}

TEST_F(TweenTest, SpringMovePassesTheTarget) {
    tweens(engine).moveLocal(object, {100, 0, 0}, 1.0, Ease::Spring);
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        // Stepping one frame at a time catches the overshoot, which is over again by the last
        // frame.
        frames(1);
        furthest = std::max(furthest, at().x);
    }
    EXPECT_GT(furthest, 105.0f);
    EXPECT_EQ(at().x, 100.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject& other = engine.createObject("Other");
    tweens(engine).moveLocal(object, {100, 0, 0}, 1.0);
    tweens(engine).moveLocal(other, {100, 0, 0}, 1.0, Ease::Linear, TweenClock::Real);
    // Set after both tweens have started, so the clock each one follows is all that separates
    // them.
    engine.time().setTimeScale(0);
    frames(60);
    EXPECT_EQ(at().x, 0.0f);
    EXPECT_EQ(other.transform().localPosition().x, 100.0f);
    engine.time().setTimeScale(1);
    // The scaled tween made no progress while frozen, so it still needs its full 60 frames.
    frames(60);
    EXPECT_EQ(at().x, 100.0f);
}

TEST_F(TweenTest, CancelledTweenStopsWhereItIsWithoutItsCallback) {
    TweenHandle h = tweens(engine).moveLocal(object, {100, 0, 0}, 1.0).setOnComplete([this] { ++completions; });
    frames(30);
    h.cancel();
    const float stopped = at().x;
    // Together with the first 30 this goes past the original end, where a tween still alive would
    // have moved the object and called back.
    frames(60);
    EXPECT_EQ(at().x, stopped);
    EXPECT_EQ(completions, 0);

    tweens(engine).moveLocal(object, {0, 5, 0}, 1.0);
    // Cancelled before any frame has run, so a tween that has not yet moved must be found as well.
    tweens(engine).cancelAll(object);
    EXPECT_FALSE(tweens(engine).isTweening(object));
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweenSafely) {
    TweenHandle h = tweens(engine).moveLocal(object, {100, 0, 0}, 1.0).setOnComplete([this] { ++completions; });
    frames(10);
    engine.destroy(object);
    // Runs beyond the tween's one second, so its completion would have come due had it survived
    // the object.
    frames(60);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens(engine).activeCount(), 0u);
}

TEST_F(TweenTest, CompletionCanStartTheNextMove) {
    // A chain as an entrance sequence makes it: slide in, then drop a little.
    tweens(engine).moveLocal(object, {0, 100, 0}, 0.5).setOnComplete([this] {
        ++completions;
        // Starts a tween from inside the completion of another on the same object, so finishing
        // the first must not remove the second.
        tweens(engine).moveLocal(object, {0, 90, 0}, 0.5).setOnComplete([this] { ++completions; });
    });
    frames(30);
    // Half a second is 30 frames. The second move begins during the 30th but does not shift the
    // object until the next one.
    EXPECT_EQ(at().y, 100.0f);
    frames(30);
    EXPECT_EQ(at().y, 90.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ZeroDurationArrivesInTheNextFrame) {
    tweens(engine).moveLocal(object, {3, 0, 0}, 0.0).setOnComplete([this] { ++completions; });
    // The call itself moves nothing; even a zero duration waits for a frame, which leaves time to
    // attach the callback.
    EXPECT_EQ(at().x, 0.0f);
    frames(1);
    EXPECT_EQ(at().x, 3.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tw::testing
