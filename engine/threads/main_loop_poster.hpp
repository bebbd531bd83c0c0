#pragma once
// The way back to the main loop for work done on other threads (HTTP and ping workers, SDK
// callbacks). A poster is made on the main thread and may then be copied to, kept on and used
// from any thread: `post` adds an action to the engine's main-loop queue, which runs it at the
// end of a frame (the queue phase, docs/ARCHITECTURE.md).
//
// A poster bound to an owner (a component: Component::poster()) watches the owner's lifetime:
// an action whose owner has ended by the time the queue reaches it is dropped, unrun. A poster
// outliving its queue (the engine has shut down) drops what it is given.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/threads/main_loop_queue.hpp"

namespace tw {

class MainLoopPoster {
public:
    using Action = MainLoopQueue::Action;
    /// Reports an exception an action threw (main thread); without one the queue reports it.
    using ErrorReport = std::function<void(const char* what)>;

    /// A poster that drops everything (no queue).
    MainLoopPoster() = default;
    /// Posts to `queue` for nobody in particular: every action runs.
    explicit MainLoopPoster(std::weak_ptr<MainLoopQueue> queue) : queue_(std::move(queue)) {}
    /// A poster to the same queue on behalf of the owner of `lifetime`; `onError` reports what
    /// its actions throw. Made on the owner's (main) thread.
    MainLoopPoster boundTo(const Lifetime& lifetime, ErrorReport onError = {}) const {
        MainLoopPoster p(queue_);
        p.watch_ = lifetime.watch();
        p.bound_ = true;
        p.onError_ = std::move(onError);
        return p;
    }

    /// Queues `action`. Safe from any thread. Returns false when it was dropped at once: no
    /// queue any more, or the owner has already ended. Even when queued, a bound action runs
    /// only if its owner is still alive when the queue reaches it.
    bool post(Action action) const;

    /// A callable that, called from any thread with `args...`, posts `f(args...)` (the
    /// arguments are copied into the action).
    template <class F>
    auto wrap(F f) const {
        return [poster = *this, f = std::move(f)](auto&&... args) {
            poster.post([f, ... a = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable { f(a...); });
        };
    }

    /// True when posting can still reach a live owner: the queue exists and, for a bound
    /// poster, the owner has not ended. Safe from any thread; the answer may be stale at once.
    bool live() const { return !queue_.expired() && (!bound_ || !watch_.expired()); }
    /// True when bound to an owner.
    bool bound() const { return bound_; }

private:
    std::weak_ptr<MainLoopQueue> queue_;
    std::weak_ptr<const void> watch_;
    bool bound_ = false;
    ErrorReport onError_;
};

}  // namespace tw
