#pragma once
// Hands the outcomes of background work to the main thread. The main thread registers a handle
// (`add`); any thread reports its outcome (`deliver`); `poll` on the main thread calls
// `handle->finish(outcome)` for every outcome reported since the last poll. Handles stay alive
// until they are finished, whoever else still holds them. BackgroundTask is the handle's part
// that game code sees: done or not, the outcome, and a callback run once.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw {

/// A piece of background work seen from the main thread; `Self` is the derived handle type.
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

template <class Handle, class Outcome>
class Handover {
public:
    /// Registers `handle` (main thread); returns the id its outcome is delivered under.
    std::uint64_t add(std::shared_ptr<Handle> handle) {
        const std::uint64_t id = ++nextId_;
        pending_.emplace(id, std::move(handle));
        return id;
    }

    /// Reports the outcome of `id`. Safe from any thread.
    void deliver(std::uint64_t id, Outcome outcome) {
        {
            std::lock_guard lock(mutex_);
            finished_.emplace_back(id, std::move(outcome));
        }
        delivered_.notify_all();
    }

    /// Waits (main thread) until every registered handle's outcome has been reported, ready for
    /// the next poll, or `timeout` has passed; false on a time-out.
    bool waitForOutcomes(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return delivered_.wait_for(lock, timeout, [this] { return finished_.size() >= pending_.size(); });
    }

    /// Finishes every handle whose outcome has arrived, on the calling (main) thread. A finish
    /// that throws is reported to `onError` and the others still run.
    void poll(const std::function<void(const char* what)>& onError) {
        std::vector<std::pair<std::uint64_t, Outcome>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(finished_);
        }
        for (auto& [id, outcome] : batch) {
            auto it = pending_.find(id);
            if (it == pending_.end()) continue;
            std::shared_ptr<Handle> handle = std::move(it->second);
            pending_.erase(it);
            try {
                handle->finish(std::move(outcome));
            } catch (const std::exception& e) {
                if (onError) onError(e.what());
            } catch (...) {
                if (onError) onError("unknown error");
            }
        }
    }

    /// Handles registered and not yet finished (main thread).
    std::size_t pending() const { return pending_.size(); }

private:
    std::mutex mutex_;
    std::condition_variable delivered_;
    std::vector<std::pair<std::uint64_t, Outcome>> finished_;               // guarded by mutex_
    std::unordered_map<std::uint64_t, std::shared_ptr<Handle>> pending_;   // main thread
    std::uint64_t nextId_ = 0;
};

}  // namespace tw
