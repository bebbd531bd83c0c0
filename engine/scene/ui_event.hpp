#pragma once
// An interface event (a click, a slider change, an animation event): a list of operations bound
// by designers, each with an optional fixed argument, plus listeners added from code. Invoking it
// calls every bound operation and listener in order; one that fails is logged and the rest run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace tw {

class Component;

struct BoundCall {
    Ref<Component> target;
    std::string operation;
    Value argument;  // monostate: none; the event's own value is passed to a one-parameter operation
};

class UiEvent {
public:
    void bind(Component& target, std::string operation, Value argument = {});
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    /// Calls everything bound; `value` is the event's own value (a slider's new value, say).
    void invoke(const Value& value = {});

    const std::vector<BoundCall>& calls() const { return calls_; }
    std::vector<BoundCall>& calls() { return calls_; }

private:
    std::vector<BoundCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace tw
