/*
 * Keeps calls bound to a component's named operation and, on invoke, runs them in binding order
 * before the plain listeners. Each runs under the engine's guard.
 */
#include "engine/ui/ui_event.hpp"

#include "engine/loop/engine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace tw {

void UiEvent::bind(Component& target, std::string operation, Value argument) {
    calls_.push_back(BoundCall{Ref<Component>(target), std::move(operation), std::move(argument)});
}

void UiEvent::invoke(const Value& value) {
    // Copy: a call may rebind or destroy what holds this event.
    auto calls = calls_;
    auto listeners = listeners_;
    for (const BoundCall& call : calls) {
        Component* target = call.target.get();
        if (target == nullptr) {
            Engine::current().log().error("interface event: bound target of " + call.operation + " is missing");
            continue;
        }
        Engine::current().guard(target, call.operation.c_str(), [&] {
            // An empty bound argument lets the event's own value through; a bound 5 would replace
            // it.
            const Value& arg = std::holds_alternative<std::monostate>(call.argument) ? value : call.argument;
            if (std::holds_alternative<std::monostate>(arg)) {
                target->callOperation(call.operation);
            } else {
                const Value args[] = {arg};
                // When the lookup with one argument finds nothing, the value is dropped, so an
                // operation without parameters can be bound to an event that carries one.
                if (target->type().findOperation(call.operation, 1)) target->callOperation(call.operation, args);
                else target->callOperation(call.operation);
            }
        });
    }
    for (auto& l : listeners) Engine::current().guard(nullptr, "interface listener", l);
}

}  // namespace tw
