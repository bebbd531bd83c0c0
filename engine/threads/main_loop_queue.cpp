/*
 * Producers append under a mutex; the main loop takes the whole backlog in one swap and runs it
 * with the mutex released.
 */
#include "engine/threads/main_loop_queue.hpp"

#include <exception>

namespace tw {

void MainLoopQueue::enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t MainLoopQueue::runPending(const ErrorHandler& onError) {
    std::deque<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // Running from the local batch lets an action call `enqueue` without deadlocking on the
        // non-recursive mutex.
        batch.swap(actions_);
    }
    for (Action& a : batch) {
        try {
            a();
        } catch (const std::exception& e) {
            if (onError) onError(e.what());
        } catch (...) {
            if (onError) onError("unknown error");
        }
    }
    return batch.size();
}

std::size_t MainLoopQueue::size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace tw
