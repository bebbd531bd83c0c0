#pragma once
// An animation controller on an object: named parameters (triggers, bools, floats, integers)
// and, when it has a controller asset (`controller`, docs/animators.md), the state machine they
// drive. Each frame, after every update and the routines (in lateUpdate) and on the scaled clock,
// the state in play advances; then the first transition whose conditions hold (those leaving any
// state first, then those leaving the current one, in the asset's order) is taken: at once, or
// over its cross-fade, during which both states play and no other transition is taken. A trigger
// stays set until a transition that tests it is taken or it is reset, so one SetTrigger takes at
// most one transition. At time scale 0 nothing advances and no transition is taken.
//
// Without a controller this keeps the parameters, the state last played and a record of every
// trigger set, which tests read.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/scene/component.hpp"

namespace tw {

class Animator : public Component {
    TW_COMPONENT(Animator, Component)
public:
    /// The controller asset by name; empty: parameters only. Scene files refuse names no
    /// controller has; set from code, it takes effect in the next lateUpdate (or at awake).
    std::string controller;

    /// Sets the trigger `name`: it stays pending until reset or used up, and is added to the record.
    void SetTrigger(const std::string& name);
    /// Clears the pending trigger `name`.
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    /// Switches to the state `state` at once, from its start, ending a cross-fade. With a
    /// controller that has no such state, logs a warning and changes nothing.
    void Play(const std::string& state);
    /// Fades from the state in play to `state` over `seconds` (at once when 0 or less); the same
    /// warning as Play for an unknown state. Without a controller it is Play.
    void CrossFade(const std::string& state, float seconds);

    /// Parameter values; the controller's default (else false, 0 or 0.0) when never set.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    /// True while the trigger `name` is set and neither reset nor used up.
    bool triggerPending(std::string_view name) const { return pending_.find(name) != pending_.end(); }
    /// Every trigger set so far, in order (repeats included).
    const std::vector<std::string>& triggersSet() const { return record_; }
    /// The state in play (the one being left during a cross-fade); empty before any.
    const std::string& currentState() const { return state_; }

    /// Uses `asset` from now on (null: parameters only) and enters its default state; sets
    /// `controller` to its name.
    void setController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* controllerAsset() const { return asset_.get(); }
    /// The state being faded in, empty when no cross-fade is under way.
    std::string nextState() const;
    bool inTransition() const { return next_.has_value(); }
    /// How much of the picture the state `name` makes up now: 1 for the state in play outside a
    /// cross-fade, shares summing to 1 during one, 0 for every other state.
    float stateWeight(std::string_view name) const;
    /// How far the state in play has got, in lengths of its clip (1.5: once through and half
    /// again); 0 without a controller.
    double normalizedTime() const;
    /// The same for the state being faded in; 0 when no cross-fade is under way.
    double nextNormalizedTime() const;

    static void describe(TypeBuilder<Animator>& t);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    struct Playing {
        std::size_t state = 0;
        double time = 0;  // seconds played at the state's speed
    };
    struct Fade {
        Playing to;
        double elapsed = 0;
        double duration = 0;
    };

    /// Looks `controller` up in the engine's controllers; throws SceneSetupError when it names none.
    void resolveController();
    /// Uses `asset`: seeds the parameters it declares that are not set yet, enters its default state.
    void adopt(std::shared_ptr<const AnimatorController> asset);
    void enter(std::size_t state);
    void take(const AnimatorTransition& t);
    void startFade(std::size_t state, double seconds);
    void advance(double dt);
    bool holds(const AnimatorCondition& c) const;
    /// The transition to take now, or null.
    const AnimatorTransition* chooseTransition() const;
    double normalized(const Playing& p) const;
    /// With a controller: the state called `name`; none (and a warning) when it has none.
    std::optional<std::size_t> stateNamed(const std::string& name, const char* operation) const;

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::set<std::string, std::less<>> pending_;
    std::vector<std::string> record_;
    std::string state_;

    std::shared_ptr<const AnimatorController> asset_;
    std::string resolvedName_;  // the `controller` that asset_ was looked up for
    Playing current_;
    std::optional<Fade> next_;
};

}  // namespace tw
