/*
 * Runs what is attached to an event: bound operations first, then code listeners, each inside the
 * host's guard. The guard gets the target component for a binding and null for a listener.
 */
#include "engine/scene/ui_event.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_host.hpp"

namespace tw {

void UiEvent::bind(Component& target, std::string operation, Value argument) {
    calls_.push_back(BoundCall{Ref<Component>(target), std::move(operation), std::move(argument)});
}

void UiEvent::invoke(const Value& value) {
    // Copy: a call may rebind or destroy what holds this event.
    auto calls = calls_;
    auto listeners = listeners_;
    // Returning here means an event with nothing attached never asks for the current host.
    if (calls.empty() && listeners.empty()) return;
    SceneHost& host = SceneHost::current();
    for (const BoundCall& call : calls) {
        Component* target = call.target.get();
        if (target == nullptr) {
            host.reportError(nullptr, "interface event", "bound target of " + call.operation + " is missing");
            continue;
        }
        host.guard(target, call.operation.c_str(), [&] {
            // A fixed argument wins over the event's value.
            const Value& arg = std::holds_alternative<std::monostate>(call.argument) ? value : call.argument;
            if (std::holds_alternative<std::monostate>(arg)) {
                target->callOperation(call.operation);
            } else {
                const Value args[] = {arg};
                // The value is dropped when there is no one-parameter form, so a slider's 0.5 can
                // still drive an operation without parameters.
                if (target->type().findOperation(call.operation, 1)) target->callOperation(call.operation, args);
                else target->callOperation(call.operation);
            }
        });
    }
    for (auto& l : listeners) host.guard(nullptr, "interface listener", l);
}

}  // namespace tw
