// A kit's worker thread: work runs off the main thread, continuations come back on it at the
// due frame, and none runs after the worker is gone.
#include <atomic>
#include <memory>
#include <thread>

#include "kits/kitcore/kit_worker.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

using KitWorkerTest = EngineTest;

TEST_F(KitWorkerTest, WorkRunsOnItsThreadAndTheContinuationOnTheMainLoopWhenDue) {
    KitWorker worker(engine, "test-worker");
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id workedOn, continuedOn;
    std::int64_t continuedAt = -1;
    frames(1);
    worker.submit(0.25, [&]() -> KitWorker::Continuation {
        workedOn = std::this_thread::get_id();
        return [&] {
            continuedOn = std::this_thread::get_id();
            continuedAt = engine.time().frameCount();
        };
    });
    seconds(1);
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(continuedOn, main);
    // Asked in frame 1 at 1/60 s: due at 16/60 s, the end of frame 16, however the threads ran.
    EXPECT_EQ(continuedAt, 16);
}

TEST_F(KitWorkerTest, NoContinuationRunsOnceTheWorkerIsGone) {
    bool continued = false;
    {
        KitWorker worker(engine, "test-worker");
        worker.submit(0.1, [&]() -> KitWorker::Continuation { return [&] { continued = true; }; });
        frames(2);
    }
    seconds(1);
    EXPECT_FALSE(continued);
}

TEST_F(KitWorkerTest, AFailingPieceIsLoggedAndTheWorkerGoesOn) {
    KitWorker worker(engine, "test-worker");
    std::atomic<int> ran{0};
    worker.post([] { throw std::runtime_error("disk full"); });
    worker.post([&] { ++ran; });
    worker.drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(logged(LogLevel::Error, "test-worker: disk full"));
}

}  // namespace
}  // namespace tw::testing
