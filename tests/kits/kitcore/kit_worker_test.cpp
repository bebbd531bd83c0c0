// A kit's worker thread: work runs off the main thread, continuations come back on it at the
// due frame, and none runs after the worker is gone.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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

TEST_F(KitWorkerTest, WorkPostedFromManyThreadsRunsOnceEachWhileTheMainLoopSubmits) {
    KitWorker worker(engine, "test-worker");
    std::atomic<int> posted{0};
    std::vector<std::pair<std::int64_t, std::int64_t>> ran;  // (frame submitted in, frame run in)
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) worker.post([&] { ++posted; });
        });
    for (int frame = 0; frame < 40; ++frame) {
        const std::int64_t submitted = engine.time().frameCount();
        worker.submit((frame % 3) * 3 / 60.0, [&, submitted]() -> KitWorker::Continuation {
            return [&, submitted] { ran.emplace_back(submitted, engine.time().frameCount()); };
        });
        frames(1);
    }
    for (std::thread& t : threads) t.join();
    seconds(1);
    worker.drain();
    EXPECT_EQ(posted, 2000);
    ASSERT_EQ(ran.size(), 40u);
    // Each ran at the first frame end its latency allows (0, 3 or 6 frames), whatever the
    // other threads did meanwhile; a frame's clock may round either side of the due time.
    std::vector<int> seen(3, 0);
    for (const auto& [submitted, at] : ran) {
        const std::int64_t late = at - submitted;
        EXPECT_TRUE(late == 1 || (late >= 3 && late <= 4) || (late >= 6 && late <= 7)) << late;
        ++seen[late < 3 ? 0 : late < 6 ? 1 : 2];
    }
    EXPECT_EQ(seen, (std::vector<int>{14, 13, 13}));
}

}  // namespace
}  // namespace tw::testing
