/*
 * Keeps delayed calls in one vector and runs the due ones by operation name through the runner.
 * Cancelling only marks an entry, so an operation can cancel calls while run() is walking the
 * vector; run() erases marked and ownerless entries at its end. Owners are compared through
 * live(), so the entry of an ended owner does not match a new component at the same address.
 */
#include "engine/routine/delayed_calls.hpp"

#include <algorithm>

#include "engine/time/time.hpp"

namespace tw {

DelayedCalls::DelayedCalls(const Time& time, Runner run) : time_(time), run_(std::move(run)) {}

void DelayedCalls::schedule(Component& owner, const Lifetime& life, std::string operation, double delay, double interval) {
    // A negative delay counts as 0; the frame number lets run() hold the call back until a later
    // frame.
    calls_.push_back(Call{&owner, life.watch(), std::move(operation), time_.time() + std::max(0.0, delay), interval,
                          time_.frameCount()});
}

void DelayedCalls::cancel(const Component& owner) {
    for (Call& c : calls_)
        if (c.live() == &owner) c.cancelled = true;
}

void DelayedCalls::cancel(const Component& owner, std::string_view operation) {
    for (Call& c : calls_)
        if (c.live() == &owner && c.operation == operation) c.cancelled = true;
}

bool DelayedCalls::pending(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.live() == &owner; });
}

bool DelayedCalls::pending(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.live() == &owner && c.operation == operation;
    });
}

std::size_t DelayedCalls::size() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled && c.live() != nullptr; }));
}

void DelayedCalls::run() {
    const double now = time_.time();
    const std::int64_t frame = time_.frameCount();
    // Calls scheduled while running join the back of the vector and are not due this frame.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].frame >= frame || now < calls_[i].due) continue;
        Component* owner = calls_[i].live();
        if (owner == nullptr) {
            calls_[i].cancelled = true;
            continue;
        }
        // A copy, because the operation may schedule calls and so move the entries in memory.
        std::string op = calls_[i].operation;
        // With due 10.0, interval 0.5 and now 11.2, due becomes 10.5, so the next run() calls
        // again.
        if (calls_[i].interval > 0) {
            // Repeat on the original grid; a long frame catches up one call at a time.
            calls_[i].due += calls_[i].interval;
        } else {
            // Marked before the call, so pending() no longer counts this entry inside the
            // operation.
            calls_[i].cancelled = true;
        }
        run_(*owner, op);  // may push_back: index access only from here on
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.live() == nullptr; });
}

}  // namespace tw
