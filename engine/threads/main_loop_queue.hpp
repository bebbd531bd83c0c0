#pragma once
// A thread-safe first-in-first-out queue of parameterless actions. Any thread may enqueue; the
// main loop runs the queued actions, in order, once per frame. Actions enqueued while the queue
// is being run wait for the next frame.
#include <deque>
#include <functional>
#include <mutex>

namespace tw {

class MainLoopQueue {
public:
    using Action = std::function<void()>;
    using ErrorHandler = std::function<void(const char* what)>;

    /// Adds `action` at the back. Safe from any thread.
    void enqueue(Action action);
    /// Runs every action queued before this call, in order, on the calling (main) thread.
    /// An action that throws is reported to `onError` and the rest still run.
    /// Returns how many ran.
    std::size_t runPending(const ErrorHandler& onError = {});
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace tw
