#pragma once
// An animation controller: named parameters (triggers, bools, floats, integers) that drive its
// state machine, and the state it plays. Until clips are played this keeps the parameters, the
// current state and a record of every trigger set, which tests and the state dump read.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"

namespace tw {

class Animator : public Component {
    TW_COMPONENT(Animator, Component)
public:
    /// Sets the trigger `name`: it stays pending until reset and is added to the record.
    void SetTrigger(const std::string& name);
    /// Clears the pending trigger `name`.
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    /// Switches to the state `state` at once.
    void Play(const std::string& state) { state_ = state; }

    /// Parameter values; false, 0 or 0.0 when never set.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    /// True while the trigger `name` is set and not reset.
    bool triggerPending(std::string_view name) const { return pending_.find(name) != pending_.end(); }
    /// Every trigger set so far, in order (repeats included).
    const std::vector<std::string>& triggersSet() const { return record_; }
    /// The state last played; empty before any.
    const std::string& currentState() const { return state_; }

    static void describe(TypeBuilder<Animator>& t) {
        t.op("SetTrigger", &Animator::SetTrigger)
            .op("ResetTrigger", &Animator::ResetTrigger)
            .op("SetBool", &Animator::SetBool)
            .op("SetFloat", &Animator::SetFloat)
            .op("SetInteger", &Animator::SetInteger)
            .op("Play", &Animator::Play);
    }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::set<std::string, std::less<>> pending_;
    std::vector<std::string> record_;
    std::string state_;
};

}  // namespace tw
