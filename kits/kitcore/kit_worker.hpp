#pragma once
// The background thread of one service kit (the stand-in for an outside SDK's own threads).
// Work given to it runs on that thread, one piece after another, in order. Work that answers
// the game (a finished check, a fetched token) returns a continuation, which is handed to the
// main loop through the engine's main-loop queue, so it runs at the end of a frame: the first
// frame in which the kit's latency has passed on the engine's real clock (the virtual clock in
// a headless run). The main loop waits for the worker there if the work is not done yet, so
// that moment does not depend on how the threads are scheduled and headless runs repeat.
//
// A continuation never runs after its worker is gone: destroying the worker stops the thread
// once the piece in hand is done, drops the work not yet started and every continuation not
// yet run.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tw {
class Engine;
class PlatformLog;
}

class KitWorker {
public:
    using Continuation = std::function<void()>;

    /// A worker for the kit `name` (the thread's name) answering through `engine`'s queue.
    KitWorker(tw::Engine& engine, std::string name);
    ~KitWorker();
    KitWorker(const KitWorker&) = delete;
    KitWorker& operator=(const KitWorker&) = delete;

    /// Runs `work` on the worker thread; an exception it throws is written to the platform log
    /// as an error. Safe from any thread.
    void post(std::function<void()> work);
    /// Runs `work` on the worker thread; the continuation it returns (if any) runs on the main
    /// loop at the end of the first frame in which `latencySeconds` of the engine's real clock
    /// have passed since this call. Main thread.
    void submit(double latencySeconds, std::function<Continuation()> work);
    /// Waits until every piece of work given so far has run (not their continuations).
    void drain();

private:
    void run();

    tw::Engine& engine_;                      // main thread only
    std::shared_ptr<tw::PlatformLog> log_;    // the worker's errors
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // continuations hold it weakly
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::function<void()>> work_;  // guarded by mutex_
    bool busy_ = false;                       // guarded by mutex_: a piece is running
    bool stopping_ = false;                   // guarded by mutex_
    std::thread thread_;
    std::string name_;
};
