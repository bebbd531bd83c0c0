// Main-thread-only use: the owner thread check itself, and that checked builds stop a program
// that uses the engine, its lookups or the preferences store from another thread.
#include "engine/core/thread_check.hpp"

#include <functional>
#include <thread>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

TEST(OwnerThread, BelongsToTheThreadThatMadeItAndACopyToTheThreadThatCopiedIt) {
    const OwnerThread here;
    EXPECT_TRUE(here.current());
    bool seenThere = true;
    bool copyThere = false;
    std::thread([&] {
        seenThere = here.current();
        const OwnerThread copy = here;
        copyThere = copy.current();
    }).join();
    EXPECT_FALSE(seenThere);
    EXPECT_TRUE(copyThere);
    here.check("a use on its own thread");  // returns
}

class Harbour : public Component {
    TW_COMPONENT(Harbour, Component)
};

/// Runs `use` on another thread and waits for it.
void fromAnotherThread(const std::function<void()>& use) { std::thread(use).join(); }

TEST(MainThreadOnly, OtherThreadsUsingTheEngineOrThePreferencesStopTheProgram) {
    if (!TW_THREAD_CHECKS) GTEST_SKIP() << "optimised builds compile the checks away";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    GameObject& dock = engine.createScene("Live").createObject("Dock");
    Component& harbour = dock.addComponent<Harbour>();
    struct Use {
        const char* what;
        std::function<void()> call;
    };
    const Use uses[] = {
        {"Engine::find", [&] { engine.find("Dock"); }},
        {"Engine::findObjectOfType", [&] { engine.findObjectOfType<Harbour>(); }},
        {"Engine::service", [&] { engine.service<Harbour>(); }},
        {"Engine::createObject", [&] { engine.createObject("Crane"); }},
        {"Engine::runFrame", [&] { engine.runFrame(1.0 / 60); }},
        {"Engine::objectDeactivated", [&] { dock.setActive(false); }},
        {"Engine::prefs", [&] { engine.prefs(); }},
        {"the preferences store", [p = &engine.prefs()] { p->setInt("Coins", 450); }},
        {"the preferences store", [p = &engine.prefs()] { p->getInt("Coins"); }},
        {"Component::poster", [&] { harbour.poster(); }},
    };
    for (const Use& u : uses)
        EXPECT_DEATH(fromAnotherThread(u.call), std::string(u.what) + " used off its main thread") << u.what;
    // The ways back stay open to other threads.
    fromAnotherThread([&] {
        engine.mainLoopQueue().enqueue([] {});
        engine.mainLoopPoster().post([] {});
        engine.log().info("from a worker");
    });
    engine.runFrame(1.0 / 60);
}

}  // namespace
}  // namespace tw::testing
