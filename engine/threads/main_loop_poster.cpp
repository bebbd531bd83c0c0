#include "engine/threads/main_loop_poster.hpp"

#include <exception>

namespace tw {

bool MainLoopPoster::post(Action action) const {
    if (!action) return false;
    std::shared_ptr<MainLoopQueue> queue = queue_.lock();
    if (!queue) return false;
    if (!bound_) {
        queue->enqueue(std::move(action));
        return true;
    }
    if (watch_.expired()) return false;
    // The owner's lifetime ends on the main thread, where this action runs: checked there, it
    // cannot end between the check and the call.
    queue->enqueue([watch = watch_, onError = onError_, action = std::move(action)] {
        if (watch.expired()) return;
        if (!onError) return action();
        try {
            action();
        } catch (const std::exception& e) {
            onError(e.what());
        } catch (...) {
            onError("unknown error");
        }
    });
    return true;
}

}  // namespace tw
