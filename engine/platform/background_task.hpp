#pragma once
// A piece of background work seen from the main thread: done or not, the outcome, and a callback
// run once. The worker reports the outcome through a MainLoopPoster, so `finish` runs on the main
// thread from the main-loop queue. `Self` is the derived handle type.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/threads/main_loop_poster.hpp"

namespace tw {

template <class Self, class Outcome>
class BackgroundTask {
public:
    using Callback = std::function<void(const Self&)>;

    explicit BackgroundTask(Callback done) : done_(std::move(done)) {}

    /// True once the outcome has been handed over (on the main thread).
    bool isDone() const { return finished_; }
    /// Drops the callback: the work still ends, but nothing is called for it.
    void cancel() { done_ = nullptr; }
    /// Stores the outcome, marks the task done and runs its callback once (main thread).
    void finish(Outcome outcome) {
        outcome_ = std::move(outcome);
        finished_ = true;
        if (Callback done = std::move(done_)) {
            done_ = nullptr;
            done(static_cast<const Self&>(*this));
        }
    }

protected:
    Outcome outcome_;

private:
    Callback done_;
    bool finished_ = false;
};

/// What a worker calls once, from any thread, with the outcome of one task.
template <class Outcome>
using Completion = std::function<void(Outcome)>;

/// The tasks of one client that were started and whose outcome has been neither handed over nor
/// dropped (its owner gone, the queue gone, the worker stopped). The count lives as long as the
/// last completion or hand-over action that needs it, so it may outlive the client.
class TasksInFlight {
public:
    /// Tasks in flight. Safe from any thread.
    std::size_t count() const { return count_->load(); }

    /// Waits until every task started has had its outcome posted (or its completion dropped
    /// unused), or `timeout` has passed; false on a time-out. For runs on a virtual clock, which
    /// wait for background work between frames.
    bool waitUntilPosted(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(unposted_->mutex);
        return unposted_->changed.wait_for(lock, timeout, [this] { return unposted_->count == 0; });
    }

    /// From now on outcomes are held when they come in, not posted, until `releaseHeld`: a run on
    /// a virtual clock then hands every outcome over in the frame after the one it waited in,
    /// whether the answer came at once or late, so the run repeats. Safe from any thread.
    void holdOutcomes() {
        std::lock_guard lock(held_->mutex);
        held_->holding = true;
    }

    /// Posts the outcomes held so far, in the order their tasks were started (main thread).
    void releaseHeld() {
        std::vector<Held::Outcome> out;
        {
            std::lock_guard lock(held_->mutex);
            out.swap(held_->outcomes);
        }
        std::sort(out.begin(), out.end(), [](const Held::Outcome& a, const Held::Outcome& b) { return a.order < b.order; });
        for (Held::Outcome& o : out) o.post();
    }

    /// Counts `task` in and returns its completion: it posts `task->finish(outcome)` through
    /// `via` (or holds it, see holdOutcomes). The task leaves the count when that action has run
    /// or been dropped (main thread).
    template <class Task, class Outcome>
    Completion<Outcome> start(std::shared_ptr<Task> task, MainLoopPoster via) {
        auto token = std::make_shared<Token>(count_);
        auto unposted = std::make_shared<Unposted::Token>(unposted_);
        const std::uint64_t order = nextOrder_->fetch_add(1);
        return [task = std::move(task), via = std::move(via), token = std::move(token), unposted = std::move(unposted), held = held_,
                order](Outcome outcome) mutable {
            auto shared = std::make_shared<Outcome>(std::move(outcome));
            std::function<void()> post = [task = std::move(task), via = std::move(via), token = std::move(token), shared] {
                via.post([task, token, shared] { task->finish(std::move(*shared)); });
            };
            {
                std::lock_guard lock(held->mutex);
                if (held->holding) {
                    held->outcomes.push_back({order, std::move(post)});
                    post = nullptr;
                }
            }
            if (post) post();
            unposted.reset();
        };
    }

private:
    /// Tasks started whose outcome has not been posted yet.
    struct Unposted {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t count = 0;  // guarded by mutex

        struct Token {
            explicit Token(std::shared_ptr<Unposted> u) : of(std::move(u)) {
                std::lock_guard lock(of->mutex);
                ++of->count;
            }
            ~Token() {
                {
                    std::lock_guard lock(of->mutex);
                    --of->count;
                }
                of->changed.notify_all();
            }
            Token(const Token&) = delete;
            Token& operator=(const Token&) = delete;
            std::shared_ptr<Unposted> of;
        };
    };

    /// Outcomes that came in while holding, waiting for releaseHeld.
    struct Held {
        struct Outcome {
            std::uint64_t order = 0;  // the task's place in the order of starts
            std::function<void()> post;
        };
        std::mutex mutex;
        bool holding = false;           // guarded by mutex
        std::vector<Outcome> outcomes;  // guarded by mutex
    };

    using Count = std::shared_ptr<std::atomic<std::size_t>>;
    struct Token {
        explicit Token(Count c) : count(std::move(c)) { ++*count; }
        ~Token() { --*count; }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        Count count;
    };
    Count count_ = std::make_shared<std::atomic<std::size_t>>(0);
    std::shared_ptr<Unposted> unposted_ = std::make_shared<Unposted>();
    std::shared_ptr<Held> held_ = std::make_shared<Held>();
    std::shared_ptr<std::atomic<std::uint64_t>> nextOrder_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace tw
