#pragma once
// One event of a sandbox SDK: a listener set on the main thread and called from whichever
// thread raises the event. Setting and calling are safe together from any threads; the call
// runs a copy, so a listener may replace itself.
#include <functional>
#include <mutex>
#include <utility>

namespace tw::adsandbox {

template <class... Args>
class SandboxListener {
public:
    using Fn = std::function<void(Args...)>;
    /// Replaces the listener (an empty one silences the event).
    void set(Fn fn) {
        std::lock_guard lock(mutex_);
        fn_ = std::move(fn);
    }
    /// Calls the listener, if any, with `args`.
    void operator()(Args... args) const {
        Fn fn;
        {
            std::lock_guard lock(mutex_);
            fn = fn_;
        }
        if (fn) fn(std::forward<Args>(args)...);
    }

private:
    mutable std::mutex mutex_;
    Fn fn_;
};

}  // namespace tw::adsandbox
