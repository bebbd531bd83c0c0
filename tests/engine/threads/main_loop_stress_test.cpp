// Many posts from several threads while frames run and scenes are replaced under them: every
// post for the engine and for a kept component runs once, in each thread's order, and none for a
// component of a replaced scene runs after its end. Meant for the ThreadSanitizer run as much as
// for its own checks.
#include <atomic>
#include <mutex>
#include <thread>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kChunks = 60;
constexpr int kPerChunk = 100;  // posts of each kind a thread sends between two frames
constexpr int kCrew = 6;        // components in each scene

class Deckhand : public Component {
    TW_COMPONENT(Deckhand, Component)
public:
    int actions = 0;
    /// Per producer thread, the sequence numbers received (kept component only).
    std::vector<std::vector<int>> seen = std::vector<std::vector<int>>(kThreads);

    void receive() {
        ASSERT_FALSE(destroyed());
        ++actions;
    }
};

class MainLoopStressTest : public EngineTest {
protected:
    MainLoopStressTest() {
        for (const char* name : {"Harbour", "Open Sea"})
            engine.scenes().add(name, [](Scene& s) {
                for (int i = 0; i < kCrew; ++i) s.createObject("Crew " + std::to_string(i)).addComponent<Deckhand>();
            });
        engine.loadScene("Harbour");
        frames(1);
        GameObject& services = engine.createObject("Services");
        engine.dontDestroyOnLoad(services);
        kept = &services.addComponent<Deckhand>();
        publishCrew();
    }

    /// Hands the posters of the current scene's crew to the producers (main thread).
    void publishCrew() {
        std::vector<std::pair<MainLoopPoster, Deckhand*>> next;
        for (Deckhand* d : engine.findObjectsOfType<Deckhand>())
            if (d != kept) next.emplace_back(d->poster(), d);
        std::lock_guard lock(crewMutex);
        crew = std::move(next);
    }
    std::vector<std::pair<MainLoopPoster, Deckhand*>> crewNow() {
        std::lock_guard lock(crewMutex);
        return crew;
    }

    Deckhand* kept = nullptr;
    std::mutex crewMutex;
    std::vector<std::pair<MainLoopPoster, Deckhand*>> crew;  // guarded by crewMutex
};

TEST_F(MainLoopStressTest, PostsFromSeveralThreadsWhileScenesAreReplaced) {
    std::atomic<int> frame{0};
    std::atomic<int> finished{0};
    int engineActions = 0;
    const MainLoopPoster forEngine = engine.mainLoopPoster();
    const MainLoopPoster forKept = kept->poster();
    Deckhand* k = kept;

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            int sequence = 0;
            for (int chunk = 0; chunk < kChunks; ++chunk) {
                const auto hands = crewNow();
                for (int i = 0; i < kPerChunk; ++i, ++sequence) {
                    forKept.post([k, t, sequence] {
                        k->receive();
                        k->seen[t].push_back(sequence);
                    });
                    forEngine.post([&engineActions] { ++engineActions; });
                    const auto& [poster, hand] = hands[static_cast<std::size_t>(i) % hands.size()];
                    poster.post([hand] { hand->receive(); });
                }
                // Wait for the next frame, so that the posts spread over many frames.
                const int seen = frame.load();
                while (frame.load() == seen) std::this_thread::yield();
            }
            finished.fetch_add(1);
        });

    int loads = 0;
    while (finished.load() < kThreads) {
        if (frame.load() % 4 == 3) {
            engine.loadScene(loads++ % 2 == 0 ? "Open Sea" : "Harbour");
            engine.runFrame(1.0 / 60);
            publishCrew();
        } else {
            engine.runFrame(1.0 / 60);
        }
        frame.fetch_add(1);
    }
    for (auto& p : producers) p.join();
    frames(1);  // what the last chunks posted

    constexpr int kTotal = kThreads * kChunks * kPerChunk;
    EXPECT_GT(loads, 3);
    EXPECT_EQ(engineActions, kTotal);
    EXPECT_EQ(kept->actions, kTotal);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(kept->seen[t].size(), static_cast<std::size_t>(kChunks * kPerChunk)) << "thread " << t;
        for (int i = 0; i < kChunks * kPerChunk; ++i) ASSERT_EQ(kept->seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(engine.mainLoopQueue().size(), 0u);
}

}  // namespace
}  // namespace tw::testing
