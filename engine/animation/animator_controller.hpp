#pragma once
// An animator controller: the content data an Animator plays. Its parameters (bool, float, int
// and trigger, each with a default), its states (each playing a named clip of a given length)
// and the transitions between them: conditions on the parameters, an optional exit time and a
// cross-fade. Controllers are written as files under content/animators (docs/animators.md) and
// kept by name in the engine's AnimatorControllers service.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

/// "bool", "float", "int", "trigger".
const char* toString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// The value before anything sets it: 0 or 1 for a bool, the number for float and int;
    /// unused for a trigger.
    double defaultValue = 0;
};

/// How a condition tests its parameter: a bool is true (`IsTrue`) or false (`IsFalse`); a float
/// or int is above or below the threshold; an int equals it or not; a trigger is set.
enum class ConditionTest { IsTrue, IsFalse, Above, Below, Equals, NotEquals, TriggerSet };

struct AnimatorCondition {
    std::string parameter;
    ConditionTest test = ConditionTest::IsTrue;
    double threshold = 0;
};

struct AnimatorState {
    std::string name;
    /// The clip the state plays (a name the renderer of characters looks up).
    std::string clip;
    /// The clip's length in seconds at speed 1; above 0.
    double duration = 1;
    /// A looping state plays on past its end; one that does not holds its last frame.
    bool loop = true;
    /// How fast the state plays; 0 holds it.
    double speed = 1;
};

struct AnimatorTransition {
    /// The state the transition leaves, or kAnyState.
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    /// All must hold. A trigger among them is used up when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    /// The part of the source state that must have played (1 = once through its duration)
    /// before the transition may be taken; none: at any time.
    std::optional<double> exitTime;
    /// Seconds over which the source state fades out and the destination fades in; 0: at once.
    double crossFade = 0;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // never empty
    std::size_t defaultState = 0;
    std::vector<AnimatorTransition> transitions;  // tried in this order, "any state" ones first

    /// The index of the state or parameter `name`; none when there is none.
    std::optional<std::size_t> findState(std::string_view name) const;
    const AnimatorParameter* findParameter(std::string_view name) const;
};

}  // namespace tw
