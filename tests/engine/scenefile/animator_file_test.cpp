// Animator controller files: a good one read whole and found by the Animator of a scene file, bad
// ones refused at registration with one message naming the file, where in it and what is wrong.
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controllers.hpp"
#include "tests/engine/scenefile/scene_file_fixture.hpp"

namespace tw::testing {
namespace {

// The default state is deliberately the second one declared, and the first transition is for
// leaving it, so that a reader which ignored the names and took the first state would be caught.
const char* const kFisherman = R"({
  "controller": "Fisherman",
  "parameters": [ { "name": "IsWalking", "type": "bool" }, { "name": "Casts", "type": "int", "default": 2 } ],
  "defaultState": "Idle",
  "states": [
    { "name": "Walk", "clip": "fisher_walk", "duration": 1.2 },
    { "name": "Idle", "clip": "fisher_idle", "duration": 2, "loop": true, "speed": 0.5 }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "crossFade": 0.25, "conditions": [ { "parameter": "IsWalking", "is": true } ] },
    { "from": "*", "to": "Idle", "exitTime": 3, "conditions": [ { "parameter": "Casts", "notEquals": 0 } ] }
  ]
})";

TEST_F(SceneFileTest, AControllerFileIsReadWholeAndAScenesAnimatorPlaysIt) {
    // The scene file names the component as "Animator", which can be resolved only once the type
    // is in the registry, so this comes before the content is registered.
    ComponentRegistry::global().add<Animator>();
    // Both files must be on disk before registerContent(), which is the step that reads them.
    write("animators", "Fisherman.json", kFisherman);
    write("scenes", "Harbour.json",
          R"({ "scene": "Harbour", "objects": [ { "name": "Fisher", "components": [ { "type": "Animator", "fields": { "controller": "Fisherman" } } ] } ] })");
    const SceneFiles& files = registerContent(engine, content);
    ASSERT_EQ(files.controllers.size(), 1u);
    EXPECT_EQ(files.controllers[0].name, "Fisherman");

    const auto controller = engine.service<AnimatorControllers>()->find("Fisherman");
    // The lines below look inside the controller, so the test has to stop here if it was not
    // found.
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states.size(), 2u);
    // State names are turned into positions in the list: Walk is 0 and Idle is 1.
    EXPECT_EQ(controller->defaultState, 1u);
    EXPECT_EQ(controller->states[0].clip, "fisher_walk");
    EXPECT_DOUBLE_EQ(controller->states[1].speed, 0.5);
    ASSERT_EQ(controller->transitions.size(), 2u);
    // The second transition has "*" as its source, which is stored as kAnyState and not as the
    // position of a state.
    const AnimatorTransition& any = controller->transitions[1];
    EXPECT_EQ(any.from, AnimatorTransition::kAnyState);
    EXPECT_EQ(any.exitTime, 3.0);
    EXPECT_EQ(any.conditions[0].test, ConditionTest::NotEquals);
    EXPECT_DOUBLE_EQ(controller->transitions[0].crossFade, 0.25);

    engine.loadScene("Harbour");
    frames();
    Animator& fisher = *engine.find("Fisher")->getComponent<Animator>();
    // The animator plays the registered controller itself and not a copy, so the two pointers are
    // equal.
    EXPECT_EQ(fisher.controllerAsset(), controller.get());
    EXPECT_EQ(fisher.currentState(), "Idle");
    // The value 2 is the default from the file; no code has set it.
    EXPECT_EQ(fisher.GetInteger("Casts"), 2);
    fisher.SetBool("IsWalking", true);
    frames();
    // The transition fades over 0.25 seconds, so right after the parameter is set Walk is still
    // the state being faded to and not the current one.
    EXPECT_EQ(fisher.nextState(), "Walk");
}

TEST_F(SceneFileTest, AnAnimatorNamingNoControllerIsRefusedWithTheScene) {
    ComponentRegistry::global().add<Animator>();
    write("animators", "Fisherman.json", kFisherman);
    // write() returns the path of the file, which the expected message has to begin with. The
    // controller name in this scene lacks a letter on purpose.
    const std::string scene = write("scenes", "Harbour.json",
        R"({ "scene": "Harbour", "objects": [ { "name": "Fisher", "components": [ { "type": "Animator", "fields": { "controller": "Fishermn" } } ] } ] })");
    // Registration itself goes through with the wrong name in place; the mistake is reported by
    // the check that follows.
    registerContent(engine, content);
    try {
        checkSceneFiles(engine);
        // Without this line the test would pass when nothing is thrown at all.
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
        // The message leads from the file to the object's path, then to the component and field,
        // and ends with the name that was not found.
        EXPECT_EQ(std::string(e.what()), scene + R"(: /Fisher: Animator.controller: no animator controller named "Fishermn")");
    }
}

// One refused file for each row. Only the text after the file name is kept here, because the path
// is known only once the test has written the file.
struct BadController {
    const char* name;      // test name
    const char* contents;  // the file
    const char* message;   // what follows "<file>: " in the message, up to its end or a '*'
};

// One state, one bool, one float, one int and one trigger, around the part a case varies.
#define CONTROLLER(parameters, states, transitions)                                                                  \
    R"({ "controller": "Bad", "parameters": [ { "name": "On", "type": "bool" }, { "name": "Speed", "type": "float" }, )" \
    R"({ "name": "Fish", "type": "int" }, { "name": "Go", "type": "trigger" } )" parameters R"( ], "states": [ { "name": "Idle" } )" states \
    R"( ], "transitions": [ )" transitions R"( ] })"
// The macros build the JSON from neighbouring string literals, so their arguments must be literals
// themselves. Commas inside a raw string do not split the arguments. Extra parameters and states
// start with a comma because they follow entries already in the list, while the transitions list
// starts empty and its text does not.
#define TRANSITION(condition) R"({ "from": "Idle", "to": "Idle", "conditions": [ )" condition R"( ] })"

// The positions in the messages follow from what CONTROLLER already declares. Its four parameters
// take 0 to 3, so an added one is parameters[4], and with Idle at 0 an added state is states[1]. A
// new entry in the macro would shift these numbers in the rows that use it. Only the invalid JSON
// row ends in '*', leaving the rest of its message open.
const BadController kBadControllers[] = {
    {"InvalidJson", R"({ "controller": "Bad", )", "invalid JSON: *"},
    {"NoName", R"({ "states": [ { "name": "Idle" } ] })", R"(needs a "controller" name)"},
    {"UnknownKey", R"({ "controller": "Bad", "states": [ { "name": "Idle" } ], "state": [] })", R"(unknown key "state")"},
    {"NoStates", R"({ "controller": "Bad", "states": [] })", R"(needs at least one state in "states")"},
    {"StateWithoutName", CONTROLLER("", R"(, { "clip": "wave" })", ""), R"(states[1]: needs a "name")"},
    {"StateTwice", CONTROLLER("", R"(, { "name": "Idle" })", ""), R"(states[1]: state "Idle" is declared twice)"},
    {"UnknownStateKey", CONTROLLER("", R"(, { "name": "Walk", "lop": true })", ""), R"(states[1]: unknown key "lop")"},
    {"ZeroDuration", CONTROLLER("", R"(, { "name": "Walk", "duration": 0 })", ""), R"(states[1]: "duration": expected seconds above 0, got 0)"},
    {"NegativeSpeed", CONTROLLER("", R"(, { "name": "Walk", "speed": -1 })", ""), R"(states[1]: "speed": expected 0 or more, got -1)"},
    {"UnknownDefaultState", R"({ "controller": "Bad", "states": [ { "name": "Idle" } ], "defaultState": "Walk" })",
     R"("defaultState": no state "Walk")"},
    {"UnknownParameterType", CONTROLLER(R"(, { "name": "Load", "type": "double" })", "", ""),
     R"(parameters[4]: "type": expected bool, float, int or trigger, got "double")"},
    {"ParameterTwice", CONTROLLER(R"(, { "name": "On", "type": "bool" })", "", ""), R"(parameters[4]: parameter "On" is declared twice)"},
    {"DefaultOfTheWrongKind", CONTROLLER(R"(, { "name": "Ready", "type": "bool", "default": 1 })", "", ""),
     R"(parameters[4]: "default": expected true or false, got 1)"},
    {"FractionalIntDefault", CONTROLLER(R"(, { "name": "Tools", "type": "int", "default": 1.5 })", "", ""),
     R"(parameters[4]: "default": expected a whole number, got 1.5)"},
    {"TriggerDefault", CONTROLLER(R"(, { "name": "Jump", "type": "trigger", "default": true })", "", ""),
     R"(parameters[4]: a trigger has no "default")"},
    {"TransitionToUnknownState", CONTROLLER("", "", R"({ "from": "Idle", "to": "Walk", "exitTime": 1 })"),
     R"(transitions[0]: "to": no state "Walk")"},
    {"TransitionToAnyState", CONTROLLER("", "", R"({ "from": "Idle", "to": "*", "exitTime": 1 })"), R"(transitions[0]: "to": no state "*")"},
    {"TransitionThatAlwaysHolds", CONTROLLER("", "", R"({ "from": "*", "to": "Idle" })"),
     R"(transitions[0]: a transition needs "conditions" or an "exitTime")"},
    {"NegativeCrossFade", CONTROLLER("", "", R"({ "from": "Idle", "to": "Idle", "exitTime": 1, "crossFade": -0.1 })"),
     R"(transitions[0]: "crossFade": expected seconds, 0 or more, got -0.1)"},
    {"NegativeExitTime", CONTROLLER("", "", R"({ "from": "Idle", "to": "Idle", "exitTime": -1 })"),
     R"(transitions[0]: "exitTime": expected 0 or more, got -1)"},
    {"UndeclaredParameter", CONTROLLER("", "", TRANSITION(R"({ "parameter": "IsWalking", "is": true })")),
     R"(transitions[0].conditions[0]: no parameter "IsWalking" (declare it in "parameters"))"},
    {"BoolComparedAsNumber", CONTROLLER("", "", TRANSITION(R"({ "parameter": "On", "above": 0 })")),
     R"(transitions[0].conditions[0]: the bool "On" is tested with "is": true or false)"},
    {"FloatComparedForEquality", CONTROLLER("", "", TRANSITION(R"({ "parameter": "Speed", "equals": 1 })")),
     R"(transitions[0].conditions[0]: the float "Speed" is tested with "above" or "below")"},
    {"IntWithoutATest", CONTROLLER("", "", TRANSITION(R"({ "parameter": "Fish" })")),
     R"(transitions[0].conditions[0]: the int "Fish" is tested with "above", "below", "equals" or "notEquals")"},
    {"IntAgainstAFraction", CONTROLLER("", "", TRANSITION(R"({ "parameter": "Fish", "equals": 2.5 })")),
     R"(transitions[0].conditions[0]: "equals": expected a whole number, got 2.5)"},
    {"TriggerWithATest", CONTROLLER("", "", TRANSITION(R"({ "parameter": "Go", "is": true })")),
     R"(transitions[0].conditions[0]: the trigger "Go" is tested by being set: remove "is")"},
    {"TwoTestsInOneCondition", CONTROLLER("", "", TRANSITION(R"({ "parameter": "Fish", "above": 1, "below": 3 })")),
     R"(transitions[0].conditions[0]: a condition tests one thing: "above" or "below")"},
};

// Joins the scene file fixture, with its content folder and helpers, to the parameter that brings
// in one row of the table.
class RefusedControllerTest : public SceneFileTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(RefusedControllerTest, IsRefusedAtRegistrationWithOneMessage) {
    // Every row is written under the same file name, so the rows differ only in their contents.
    const std::string file = write("animators", "Bad.json", GetParam().contents);
    expectRegistrationRefused(file + ": " + GetParam().message);
    // The service may not exist when no controller was accepted, so null is fine. If it does
    // exist, the refused controller must not be found in it, not even in part.
    const auto* controllers = engine.service<AnimatorControllers>();
    EXPECT_TRUE(controllers == nullptr || controllers->find("Bad") == nullptr);
}

// The name of the row becomes part of the test name, so it has to be unique in the table and made
// of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedControllerTest, ::testing::ValuesIn(kBadControllers),
                         [](const ::testing::TestParamInfo<BadController>& p) { return std::string(p.param.name); });

TEST_F(SceneFileTest, SecondFileWithTheSameControllerNameIsRefused) {
    // Each file is valid by itself; only the name they share is wrong.
    write("animators", "A.json", R"({ "controller": "Fisherman", "states": [ { "name": "Idle" } ] })");
    const std::string second = write("animators", "B.json", R"({ "controller": "Fisherman", "states": [ { "name": "Idle" } ] })");
    // The message blames B.json and names A.json as the holder of the name, so it holds only when
    // A.json is registered first. An order that varied would swap the two paths.
    expectRegistrationRefused(second + ": animator controller \"Fisherman\" is already registered by " +
                              (content / "animators" / "A.json").string());
}

}  // namespace
}  // namespace tw::testing
