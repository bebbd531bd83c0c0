/*
 * Drives coroutines from their first step to their end. start() runs a routine to its first wait;
 * Wait::await_suspend calls schedule(), which records the wait in the shared RoutineState, and
 * resume() then files the state in the list for that wait. The run functions go through their list
 * and resume the entries that are due. A nested routine shares the state of its root, and `leaf`
 * names the frame to resume next. Stopping a running routine only marks it, and resume() frees it
 * once it has suspended.
 */
#include "engine/routine/routine_scheduler.hpp"

#include <cassert>

#include "engine/time/time.hpp"

namespace tw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine hands control straight back to the one awaiting it; only a root marks the
    // state finished, and resume() then frees it.
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    p.state->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    // The child needs the shared state before it runs, as its own waits reach the scheduler
    // through it.
    child.promise().state = s;
    child.promise().continuation = parent;
    s->leaf = child;
    return child;
}

void Wait::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->scheduler->schedule(*s, *this, h);
}

RoutineScheduler::RoutineScheduler(const Time& time, ErrorHandler onError) : time_(time), onError_(std::move(onError)) {}

RoutineScheduler::~RoutineScheduler() = default;

std::shared_ptr<RoutineState> RoutineScheduler::start(Component* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->root = routine.release();
    if (!s->root) return nullptr;
    s->root.promise().state = s.get();
    s->leaf = s->root;
    s->owner = owner;
    s->scheduler = this;
    // Counted before the first resume, which lowers the count again if the routine ends without
    // waiting.
    ++active_;
    resume(s);
    return s;
}

void RoutineScheduler::stop(RoutineState& s) {
    if (s.stopped) return;
    s.stopped = true;
    // resume() skips its own decrement for a stopped routine, so each one is counted down once.
    if (!s.finished) --active_;
    s.condition = nullptr;
    // A coroutine may be destroyed only while it is suspended.
    if (!s.running && s.root) {
        s.root.destroy();
        s.root = {};
    }
}

void RoutineScheduler::schedule(RoutineState& s, const Wait& w, std::coroutine_handle<> leaf) {
    s.leaf = leaf;
    s.wait = w.kind();
    s.frameRegistered = time_.frameCount();
    s.condition = nullptr;
    switch (w.kind()) {
        case WaitKind::GameSeconds: s.until = time_.time() + w.amount(); break;
        case WaitKind::RealSeconds: s.until = time_.realTime() + w.amount(); break;
        case WaitKind::Condition: s.condition = w.condition(); break;
        default: break;
    }
    // resume() files the state under its wait once the coroutine has suspended.
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->finished || !s->root) return;
    s->wait = WaitKind::None;
    s->condition = nullptr;  // a wait that is over keeps nothing of its predicate alive
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->finished) {
        if (!s->stopped) --active_;
        s->stopped = true;
        // An error in a nested routine is rethrown in its parent, so it gets here only if no
        // parent catches it.
        if (s->root.promise().error && onError_) {
            try {
                std::rethrow_exception(s->root.promise().error);
            } catch (const std::exception& e) {
                onError_(s->owner, e.what());
            } catch (...) {
                onError_(s->owner, "unknown error");
            }
        }
        s->root.destroy();
        s->root = {};
        return;
    }
    // Stopped from inside its own step: only now is it suspended and can be destroyed.
    if (s->stopped) {
        s->root.destroy();
        s->root = {};
        return;
    }
    switch (s->wait) {
        case WaitKind::PhysicsStep: physics_.push_back(s); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(s); break;
        case WaitKind::None: break;  // suspended on something that is not ours; cannot happen
        default: frame_.push_back(s); break;
    }
}

template <class Due>
void RoutineScheduler::runList(List& list, Due&& due) {
    // Resuming may add to `list` (a routine that waits again); take the current entries out
    // first and compact the ones that keep waiting in place.
    List current;
    current.swap(list);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        std::shared_ptr<RoutineState>& s = current[i];
        if (s->stopped || s->finished) continue;
        if (!due(*s)) {
            // Of A, B and C with only B due, C moves to slot 1 and kept ends at 2.
            if (kept != i) current[kept] = std::move(s);
            ++kept;
            continue;
        }
        // The local keeps the state alive through resume(), even if the routine's other owners let
        // go of it.
        std::shared_ptr<RoutineState> resumed = std::move(s);
        resume(resumed);
    }
    current.resize(kept);
    // Entries added during the run are newer than the kept ones; keep start order otherwise.
    current.insert(current.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(current);
}

void RoutineScheduler::runFrameWaits() {
    const std::int64_t frame = time_.frameCount();
    const double now = time_.time(), real = time_.realTime();
    runList(frame_, [&](const RoutineState& s) {
        // A wait begun in frame 7 is first checked in frame 8, so seconds(0) resumes in the next
        // frame.
        if (s.frameRegistered >= frame) return false;
        switch (s.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameSeconds: return now >= s.until;
            case WaitKind::RealSeconds: return real >= s.until;
            case WaitKind::Condition: {
                if (!s.condition) return true;
                try {
                    return s.condition();
                } catch (const std::exception& e) {
                    // A failing condition ends its routine.
                    auto& mutableState = const_cast<RoutineState&>(s);
                    if (onError_) onError_(s.owner, e.what());
                    // This frees the coroutine frame; the entry, returned as not due, stays listed
                    // until the next pass drops it as stopped.
                    stop(mutableState);
                    return false;
                }
            }
            default: return true;
        }
    });
}

void RoutineScheduler::runPhysicsStepWaits() {
    runList(physics_, [](const RoutineState&) { return true; });
}

void RoutineScheduler::runEndOfFrameWaits() {
    const std::int64_t frame = time_.frameCount();
    // A routine that waited for the end of the frame while the end-of-frame phase runs resumes
    // at the end of the next frame.
    runList(endOfFrame_, [frame](const RoutineState& s) { return s.frameRegistered <= frame; });
}

std::size_t RoutineScheduler::activeCount() const { return active_; }

}  // namespace tw
