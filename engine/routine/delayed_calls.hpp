#pragma once
// Delayed calls of a component's own operations by name, once or repeating, in game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace tw {

class Component;
class Time;

class DelayedCalls {
public:
    /// Runs one due call; the engine wraps it in its error guard.
    using Runner = std::function<void(Component& owner, const std::string& operation)>;

    DelayedCalls(const Time& time, Runner run);

    /// Calls `operation` of `owner` after `delay` game seconds, then every `interval` seconds when
    /// `interval` > 0, until `life` (the owner's lifetime) ends. A call is never run in the frame
    /// that scheduled it.
    void schedule(Component& owner, const Lifetime& life, std::string operation, double delay, double interval);
    void cancel(const Component& owner);
    void cancel(const Component& owner, std::string_view operation);
    bool pending(const Component& owner) const;
    bool pending(const Component& owner, std::string_view operation) const;
    /// Calls still to run (not cancelled, owner alive).
    std::size_t size() const;

    /// Runs every call that is due; drops those whose owner is gone.
    void run();

private:
    struct Call {
        Component* owner;
        std::weak_ptr<const void> alive;  // the owner's lifetime
        Component* live() const { return alive.expired() ? nullptr : owner; }
        std::string operation;
        double due;
        double interval;
        std::int64_t frame;
        bool cancelled = false;
    };
    const Time& time_;
    Runner run_;
    std::vector<Call> calls_;
};

}  // namespace tw
