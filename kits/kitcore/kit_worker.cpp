#include "kits/kitcore/kit_worker.hpp"

#include <pthread.h>

#include "engine/loop/engine.hpp"

namespace {

/// A continuation on its way to the main loop: it waits in the queue, one frame at a time,
/// until the engine's real clock reaches `due`, and then runs, unless its worker is gone.
struct Release {
    tw::Engine* engine;
    std::weak_ptr<int> alive;
    double due;
    std::shared_ptr<KitWorker::Continuation> continuation;

    void operator()() const {
        if (alive.expired()) return;
        if (engine->time().realTime() < due) {
            engine->mainLoopQueue().enqueue(*this);
            return;
        }
        (*continuation)();
    }
};

}  // namespace

KitWorker::KitWorker(tw::Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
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
    Release release{&engine_, alive_, engine_.time().realTime() + latencySeconds, nullptr};
    post([release, work = std::move(work)]() mutable {
        Continuation next = work();
        if (!next) return;
        release.continuation = std::make_shared<Continuation>(std::move(next));
        release.engine->mainLoopQueue().enqueue(release);
    });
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
            engine_.log().error(name_ + ": " + e.what());  // the log takes entries from any thread
        } catch (...) {
            engine_.log().error(name_ + ": unknown error");
        }
        lock.lock();
        busy_ = false;
        if (work_.empty()) drained_.notify_all();
    }
    drained_.notify_all();
}
