// The animator's state machine: transitions on each kind of condition, triggers used up once,
// exit times, cross-fades and their weights, "any state" transitions, a frozen clock, unknown
// states, and the parameters-only animator that has no controller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/scenefile/animator_files.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Drives animators built from small JSON controllers through whole engine frames and checks which
// state they end in. Most tests get their animator from the fixture, set parameters, run frames at
// 60 a second, and then read the current state, weights or normalized time. Parameter changes take
// effect only when a frame runs, while Play and CrossFade act at once. The last tests cover
// parameters set before the controller arrives, an animator without one, and a controller name
// that cannot be found.
std::shared_ptr<const AnimatorController> controllerFrom(const std::string& text) {
    return readAnimatorController(nlohmann::json::parse(text), "test.json");
}

// Each test builds its own controller, so states and parameters never carry over from one test to
// another.
class AnimatorTest : public EngineTest {
protected:
    // The object is named Fisherman, and the expected log messages quote that as the path
    // /Fisherman. The returned reference is good only until the object is destroyed.
    Animator& animatorWith(const std::string& controllerText) {
        Animator& a = engine.createObject("Fisherman").addComponent<Animator>();
        a.setController(controllerFrom(controllerText));
        return a;
    }
};

// Two states and one transition from Idle to Walk under `condition`; Idle lasts 1 s.
std::string oneTransition(const std::string& parameters, const std::string& condition) {
    // Both arguments are pasted into the arrays as JSON text, so each must be a complete object.
    // The transition has neither an exit time nor a cross-fade, so it completes in the first frame
    // in which its condition holds.
    return R"({ "controller": "Test", "parameters": [)" + parameters + R"(],
        "states": [ { "name": "Idle", "duration": 1 }, { "name": "Walk", "duration": 1 } ],
        "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [)" + condition + R"(] } ] })";
}

// Each row gets a fresh animator, which must stay in Idle for several frames while the condition
// fails and reach Walk one frame after it holds.
TEST_F(AnimatorTest, EachKindOfConditionTakesItsTransitionOnlyWhenItHolds) {
    struct Case {
        const char* what;
        std::string parameters;
        std::string condition;
        // Where `fails` does nothing, the parameter's declared default already fails the
        // condition.
        std::function<void(Animator&)> fails, holds;
    };
    // The failing values sit on the limit itself, because above and below are strict: Speed 0.5 is
    // not above 0.5, but 0.6 is. The "below" rows declare a high default, since a start value of 0
    // would take the transition before `fails` runs.
    const std::vector<Case> cases = {
        {"bool is true", R"({ "name": "IsWalking", "type": "bool" })", R"({ "parameter": "IsWalking", "is": true })",
         [](Animator& a) { a.SetBool("IsWalking", false); }, [](Animator& a) { a.SetBool("IsWalking", true); }},
        {"bool is false", R"({ "name": "IsIdle", "type": "bool", "default": true })", R"({ "parameter": "IsIdle", "is": false })",
         [](Animator&) {}, [](Animator& a) { a.SetBool("IsIdle", false); }},
        {"float above", R"({ "name": "Speed", "type": "float" })", R"({ "parameter": "Speed", "above": 0.5 })",
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.6f); }},
        {"float below", R"({ "name": "Speed", "type": "float", "default": 2 })", R"({ "parameter": "Speed", "below": 1 })",
         [](Animator& a) { a.SetFloat("Speed", 1.0f); }, [](Animator& a) { a.SetFloat("Speed", 0.9f); }},
        {"int above", R"({ "name": "Fish", "type": "int" })", R"({ "parameter": "Fish", "above": 2 })",
         [](Animator& a) { a.SetInteger("Fish", 2); }, [](Animator& a) { a.SetInteger("Fish", 3); }},
        {"int below", R"({ "name": "Fish", "type": "int", "default": 5 })", R"({ "parameter": "Fish", "below": 2 })",
         [](Animator& a) { a.SetInteger("Fish", 2); }, [](Animator& a) { a.SetInteger("Fish", 1); }},
        {"int equals", R"({ "name": "Fish", "type": "int" })", R"({ "parameter": "Fish", "equals": 3 })",
         [](Animator& a) { a.SetInteger("Fish", 4); }, [](Animator& a) { a.SetInteger("Fish", 3); }},
        {"int not equals", R"({ "name": "Fish", "type": "int", "default": 3 })", R"({ "parameter": "Fish", "notEquals": 3 })",
         [](Animator&) {}, [](Animator& a) { a.SetInteger("Fish", 0); }},
        {"trigger set", R"({ "name": "Go", "type": "trigger" })", R"({ "parameter": "Go" })",
         [](Animator& a) { a.SetTrigger("Other"); }, [](Animator& a) { a.SetTrigger("Go"); }},
    };
    for (const Case& c : cases) {
        Animator& a = animatorWith(oneTransition(c.parameters, c.condition));
        // This frame runs on the declared defaults alone, which must not satisfy the condition
        // either.
        frames();
        c.fails(a);
        frames(3);
        EXPECT_EQ(a.currentState(), "Idle") << c.what;
        c.holds(a);
        frames();
        EXPECT_EQ(a.currentState(), "Walk") << c.what;
        // Destroying the object comes last, as `a` refers to a component on it; it also keeps the
        // rows from piling up in the scene.
        engine.destroy(a.gameObject());
    }
}

TEST_F(AnimatorTest, ATriggerTakesOneTransitionAndIsUsedUp) {
    // Idle and Walk each leave for the other on "Go"; Rest leaves for nowhere.
    Animator& a = animatorWith(R"({ "controller": "Test", "parameters": [ { "name": "Go", "type": "trigger" } ],
        "states": [ { "name": "Idle" }, { "name": "Walk" }, { "name": "Rest" } ],
        "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go" } ] },
                         { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Go" } ] } ] })");
    // A pending trigger is a flag and not a count. If both calls counted, the second would carry
    // Walk back to Idle in a later frame.
    a.SetTrigger("Go");
    a.SetTrigger("Go");  // set twice before a frame: still one transition
    frames();
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_FALSE(a.triggerPending("Go"));
    // Walk also leaves on "Go", so staying here for five frames shows that the trigger was really
    // cleared.
    frames(5);
    EXPECT_EQ(a.currentState(), "Walk");

    // A trigger no transition of the state in play tests waits until one does.
    a.Play("Rest");
    a.SetTrigger("Go");
    frames(5);
    EXPECT_TRUE(a.triggerPending("Go"));
    // Play changes the state but leaves the trigger pending, so Idle's transition takes it in the
    // next frame.
    a.Play("Idle");
    frames();
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_FALSE(a.triggerPending("Go"));
    // The record holds one entry for each SetTrigger call, the repeated one included: three calls,
    // though only two transitions were taken.
    EXPECT_EQ(a.triggersSet(), (std::vector<std::string>{"Go", "Go", "Go"}));
}

TEST_F(AnimatorTest, AnExitTimeHoldsTheTransitionUntilThatMuchOfTheStateHasPlayed) {
    // Cast (2 s at speed 2, so 1 s of game time) goes on to Reel after playing once through; Reel
    // goes back to Idle on "Done", but only from half-way through it (0.5 s).
    Animator& a = animatorWith(R"({ "controller": "Test", "parameters": [ { "name": "Done", "type": "bool" } ],
        "defaultState": "Cast",
        "states": [ { "name": "Idle" }, { "name": "Cast", "duration": 2, "speed": 2, "loop": false }, { "name": "Reel", "duration": 1 } ],
        "transitions": [ { "from": "Cast", "to": "Reel", "exitTime": 1 },
                         { "from": "Reel", "to": "Idle", "exitTime": 0.5, "conditions": [ { "parameter": "Done", "is": true } ] } ] })");
    EXPECT_EQ(a.currentState(), "Cast");
    seconds(0.9);
    EXPECT_EQ(a.currentState(), "Cast");
    // 0.9 s at speed 2 plays 1.8 s of a 2 s state, which is 0.9 of it. The tolerance leaves room
    // for one frame, about 0.017.
    EXPECT_NEAR(a.normalizedTime(), 0.9, 0.02);
    // 1.1 s have now passed, so Cast ended at about 1.0 s and Reel is roughly 0.1 s in.
    seconds(0.2);
    EXPECT_EQ(a.currentState(), "Reel");
    a.SetBool("Done", true);
    // Reel reaches about 0.4 of its one second, short of the 0.5 it must play first.
    seconds(0.3);
    EXPECT_EQ(a.currentState(), "Reel") << "the condition holds, the exit time is not reached";
    // At about 0.6 both the exit time and the condition are met.
    seconds(0.2);
    EXPECT_EQ(a.currentState(), "Idle");
}

// The fade lasts 0.5 s, which is 30 frames, so each frame moves 1/30 of the weight from Idle to
// Cast.
TEST_F(AnimatorTest, ACrossFadeSharesTheWeightAndIsNotInterrupted) {
    Animator& a = animatorWith(R"({ "controller": "Test",
        "parameters": [ { "name": "Cast", "type": "trigger" }, { "name": "Hurry", "type": "bool" } ],
        "states": [ { "name": "Idle" }, { "name": "Cast" }, { "name": "Reel" } ],
        "transitions": [ { "from": "Idle", "to": "Cast", "crossFade": 0.5, "conditions": [ { "parameter": "Cast" } ] },
                         { "from": "*", "to": "Reel", "conditions": [ { "parameter": "Hurry", "is": true } ] } ] })");
    EXPECT_FLOAT_EQ(a.stateWeight("Idle"), 1.0f);
    a.SetTrigger("Cast");
    // This frame only starts the fade; the 15 frames that follow bring it to exactly half.
    frames();
    ASSERT_TRUE(a.inTransition());
    // The state being left counts as the current one until the fade ends, and the target is
    // reported apart as the next state.
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(a.nextState(), "Cast");
    a.SetBool("Hurry", true);  // would be taken at once, but a cross-fade is not interrupted
    frames(15);                // 0.25 s into the fade
    EXPECT_NEAR(a.stateWeight("Idle"), 0.5f, 1e-3f);
    EXPECT_NEAR(a.stateWeight("Cast"), 0.5f, 1e-3f);
    // Hurry is already true here, yet Reel has no share while the fade runs.
    EXPECT_FLOAT_EQ(a.stateWeight("Reel"), 0.0f);
    frames(14);
    // 15 and 14 frames make 29 of 30, the last frame in which Idle is still current.
    EXPECT_NEAR(a.stateWeight("Cast"), 29.0f / 30.0f, 1e-3f);
    EXPECT_EQ(a.currentState(), "Idle");
    frames();  // the fade is over; the "any state" transition is taken in the same step
    EXPECT_FALSE(a.inTransition());
    EXPECT_EQ(a.currentState(), "Reel");
    EXPECT_FLOAT_EQ(a.stateWeight("Reel"), 1.0f);
    frames(3);
    EXPECT_EQ(a.currentState(), "Reel");
    // Hurry is still true, so taking the transition again in each frame would keep resetting the
    // time to 0. Instead three frames of 1/60 s add up; a state without a duration is measured
    // here as one second long.
    EXPECT_NEAR(a.normalizedTime(), 3.0 / 60.0, 1e-6) << "an \"any state\" transition does not enter the state in play again";
}

// Both transitions are ready in the same frame. Idle to Walk stands first in the list, yet Fall
// wins, so the "*" source decides and not the order.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndAFrozenClockTakesNone) {
    Animator& a = animatorWith(R"({ "controller": "Test",
        "parameters": [ { "name": "Hit", "type": "trigger" }, { "name": "Walk", "type": "bool" } ],
        "states": [ { "name": "Idle" }, { "name": "Walk" }, { "name": "Fall" } ],
        "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Walk", "is": true } ] },
                         { "from": "*", "to": "Fall", "conditions": [ { "parameter": "Hit" } ] } ] })");
    // At scale 0 frames still run, but no state time passes and no transition is tested. The bool
    // and the trigger keep their values and act in the first frame after the clock starts again.
    engine.time().setTimeScale(0);
    a.SetBool("Walk", true);
    a.SetTrigger("Hit");
    frames(10);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.0);
    engine.time().setTimeScale(1);
    frames();
    EXPECT_EQ(a.currentState(), "Fall");
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchStatesAndRefuseUnknownOnes) {
    Animator& a = animatorWith(R"({ "controller": "Test", "states": [ { "name": "Idle" }, { "name": "Wave" } ] })");
    // The fade begins inside the call, so the next state can be read before a frame has run.
    a.CrossFade("Wave", 0.2f);
    EXPECT_EQ(a.nextState(), "Wave");
    // Play cuts the running fade short and switches at once, unlike a transition, which waits for
    // the fade to end.
    a.Play("Idle");
    EXPECT_FALSE(a.inTransition());
    EXPECT_EQ(a.currentState(), "Idle");
    // An unknown name leaves the state in play alone and logs a warning that names the object's
    // path and the method called.
    a.Play("Dance");
    a.CrossFade("Dance", 1.0f);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FALSE(a.inTransition());
    EXPECT_TRUE(logged(LogLevel::Warning, "Animator on /Fisherman: Play: no state \"Dance\" in animator controller \"Test\""));
    EXPECT_TRUE(logged(LogLevel::Warning, "Animator on /Fisherman: CrossFade: no state \"Dance\""));
}

TEST_F(AnimatorTest, DeclaredDefaultsSeedOnlyParametersNotSetYet) {
    Animator& a = engine.createObject("Farmer").addComponent<Animator>();
    // This must come before setController: a value already set, even false, is kept over the
    // declared default of true.
    a.SetBool("riding", false);
    a.setController(controllerFrom(R"({ "controller": "Driver",
        "parameters": [ { "name": "riding", "type": "bool", "default": true }, { "name": "Load", "type": "float", "default": 0.25 },
                        { "name": "Tools", "type": "int", "default": 2 } ],
        "defaultState": "Seated", "states": [ { "name": "Standing" }, { "name": "Seated" } ] })"));
    // Setting a controller also puts its name in the public field.
    EXPECT_EQ(a.controller, "Driver");
    EXPECT_EQ(a.currentState(), "Seated");
    EXPECT_FALSE(a.GetBool("riding"));
    EXPECT_FLOAT_EQ(a.GetFloat("Load"), 0.25f);
    EXPECT_EQ(a.GetInteger("Tools"), 2);
}

// Without a controller there are no transitions to use up the trigger, so it stays pending through
// the frames until ResetTrigger clears it. Play takes a state name without a list to check it
// against and gives it the full weight.
TEST_F(AnimatorTest, WithoutAControllerItKeepsParametersAndTheStateLastPlayed) {
    Animator& a = engine.createObject("Dolphin").addComponent<Animator>();
    a.SetTrigger("Animate");
    a.SetFloat("Blend", 0.5f);
    a.Play("Jump");
    frames(3);
    EXPECT_TRUE(a.triggerPending("Animate"));
    EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.5f);
    EXPECT_EQ(a.currentState(), "Jump");
    EXPECT_FLOAT_EQ(a.stateWeight("Jump"), 1.0f);
    a.ResetTrigger("Animate");
    EXPECT_FALSE(a.triggerPending("Animate"));
}

TEST_F(AnimatorTest, AControllerNamedFromCodeIsLookedUpAndAMissingOneIsReportedOnce) {
    Animator& a = engine.createObject("Fisherman").addComponent<Animator>();
    // Only the name is set here; the lookup waits for the animator's late update, so the error
    // appears once frames run.
    a.controller = "Fisher";
    frames(3);
    // Three frames give one error, so a failed lookup is not reported again for the same name.
    EXPECT_EQ(log->count(LogLevel::Error), 1u);
    EXPECT_TRUE(logged(LogLevel::Error, "Animator on /Fisherman: lateUpdate: no animator controller named \"Fisher\""));
    EXPECT_EQ(a.controllerAsset(), nullptr);
}

}  // namespace
}  // namespace tw::testing
