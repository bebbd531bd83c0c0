#include "engine/platform/library_loading.hpp"

#include <condition_variable>
#include <mutex>

namespace tw {

namespace {

struct Holds {
    std::mutex mutex;
    std::condition_variable released;
    int count = 0;  // guarded by mutex
};

Holds& holds() {
    static Holds h;
    return h;
}

}  // namespace

BackgroundLoadingHold::BackgroundLoadingHold() {
    std::lock_guard lock(holds().mutex);
    ++holds().count;
}

void BackgroundLoadingHold::release() {
    if (!held_) return;
    held_ = false;
    Holds& h = holds();
    {
        std::lock_guard lock(h.mutex);
        --h.count;
    }
    h.released.notify_all();
}

void waitForBackgroundLoading() {
    Holds& h = holds();
    std::unique_lock lock(h.mutex);
    h.released.wait(lock, [&h] { return h.count == 0; });
}

}  // namespace tw
