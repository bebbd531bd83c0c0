#include "kits/kitcore/kit_worker.hpp"

#include <pthread.h>

#include "engine/loop/engine.hpp"

namespace {

/// A piece of work handed to the worker and its continuation, once the worker has made it.
struct Answer {
    std::mutex mutex;
    std::condition_variable made;
    bool ready = false;                  // guarded by mutex
    KitWorker::Continuation continuation;  // guarded by mutex
};

/// The hand-back of one answer: it waits in the main-loop queue, one frame at a time, until the
/// engine's real clock reaches `due`; then it takes the continuation (waiting for the worker
/// when it is not done yet, so the moment does not depend on how the threads were scheduled)
/// and runs it, unless its worker is gone.
struct Release {
    tw::Engine* engine;
    std::weak_ptr<int> alive;
    double due;
    std::shared_ptr<Answer> answer;

    void operator()() const {
        if (alive.expired()) return;
        if (engine->time().realTime() < due) {
            engine->mainLoopQueue().enqueue(*this);
            return;
        }
        KitWorker::Continuation next;
        {
            std::unique_lock lock(answer->mutex);
            answer->made.wait(lock, [this] { return answer->ready; });
            next = std::move(answer->continuation);
        }
        if (next) next();
    }
};

}  // namespace

KitWorker::KitWorker(tw::Engine& engine, std::string name) : engine_(engine), log_(engine.sharedLog()), name_(std::move(name)) {
    thread_ = std::thread([this] { run(); });
}

KitWorker::~KitWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        work_.clear();
    }
    wake_.notify_all();
    thread_.join();
    alive_.reset();
}

void KitWorker::post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void KitWorker::submit(double latencySeconds, std::function<Continuation()> work) {
    if (!work) return;
    auto answer = std::make_shared<Answer>();
    post([answer, work = std::move(work)] {
        Continuation next;
        try {
            next = work();
        } catch (...) {
            std::lock_guard lock(answer->mutex);
            answer->ready = true;  // nothing to hand back; the worker logs the error
            answer->made.notify_all();
            throw;
        }
        std::lock_guard lock(answer->mutex);
        answer->continuation = std::move(next);
        answer->ready = true;
        answer->made.notify_all();
    });
    engine_.mainLoopQueue().enqueue(Release{&engine_, alive_, engine_.time().realTime() + latencySeconds, std::move(answer)});
}

void KitWorker::drain() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return (work_.empty() && !busy_) || stopping_; });
}

void KitWorker::run() {
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) break;
        std::function<void()> piece = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            piece();
        } catch (const std::exception& e) {
            log_->error(name_ + ": " + e.what());  // the log takes entries from any thread
        } catch (...) {
            log_->error(name_ + ": unknown error");
        }
        lock.lock();
        busy_ = false;
        if (work_.empty()) drained_.notify_all();
    }
    drained_.notify_all();
}
