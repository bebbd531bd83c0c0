// Work posted back to the main loop on a component's behalf: dropped once the component is gone,
// run in order while it lives, failures logged against it, posters that outlive the engine.
#include "engine/threads/main_loop_poster.hpp"

#include <thread>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

/// Writes what reaches it to the test's journal, tagged with its own name.
class Dockhand : public Component {
    TW_COMPONENT(Dockhand, Component)
public:
    // Not owned: hand() points it at the fixture's journal. It is null until then, so note() must
    // not run on a Dockhand made without hand() or a journal of its own.
    Journal* journal = nullptr;
    std::string label;
    /// Posts "<label> posted in update" from its next update, then destroys itself when asked.
    bool postInUpdate = false;
    // Has an effect only together with postInUpdate, because update() returns early without it.
    bool destroyAfterPosting = false;

    void note(const std::string& what) {
        // A fatal assertion returns from note(), so an action that runs too late leaves a failure
        // and no journal entry.
        ASSERT_FALSE(destroyed()) << label << " ran an action after its end";
        journal->push_back(label + " " + what);
    }

protected:
    void update() override {
        if (!postInUpdate) return;
        // Cleared before posting, so that later frames do not post again.
        postInUpdate = false;
        post([this] { note("posted in update"); });
        // The post is already queued when the object is destroyed, so whether to drop it has to be
        // decided when the queue runs, not when the post is made.
        if (destroyAfterPosting) engine().destroy(gameObject());
    }
};

class MainLoopPosterTest : public EngineTest {
protected:
    MainLoopPosterTest() {
        engine.scenes().add("Harbour", [this](Scene& s) { dock = &hand(s.createObject("Dock"), "dock"); });
        engine.scenes().add("Open Sea", [](Scene& s) { s.createObject("Buoy"); });
        engine.loadScene("Harbour");
        // The scene's builder sets dock, and it runs only when a frame carries out the load.
        frames(1);
        GameObject& services = engine.createObject("Services");
        // Without this the object would go with "Harbour" at the next load, and kept would dangle
        // just as dock does.
        engine.dontDestroyOnLoad(services);
        kept = &hand(services, "kept");
    }
    Dockhand& hand(GameObject& o, const std::string& label) {
        auto& h = o.addComponent<Dockhand>();
        h.journal = &journal;
        h.label = label;
        return h;
    }

    // Set again whenever "Harbour" is built. Once another scene has replaced it, the pointer
    // dangles and must not be followed.
    Dockhand* dock = nullptr;  // in the scene "Harbour"
    Dockhand* kept = nullptr;  // kept across scene loads
};

TEST_F(MainLoopPosterTest, AWorkersPostsForAComponentWhoseSceneWasReplacedAreDroppedAndTheOthersRunInOrder) {
    // The posters are taken on the main thread before the worker starts. The worker only copies
    // the raw pointers into actions; they are followed when an action runs in the main loop.
    const MainLoopPoster forDock = dock->poster();
    const MainLoopPoster forKept = kept->poster();
    Dockhand* d = dock;
    Dockhand* k = kept;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            forDock.post([d, i] { d->note(std::to_string(i)); });
            forKept.post([k, i] { k->note(std::to_string(i)); });
        }
    });
    // Joining before the load means all six posts are queued before the frame begins, so the
    // result does not depend on timing.
    worker.join();
    // The load replaces "Harbour" at the start of the frame; the queue drains at its end.
    engine.loadScene("Open Sea");
    frames(1);
    ASSERT_EQ(engine.find("Dock"), nullptr);
    EXPECT_EQ(journal, (Journal{"kept 0", "kept 1", "kept 2"}));
    EXPECT_FALSE(forDock.live());
    EXPECT_FALSE(forDock.post([d] { d->note("late"); })) << "a post for a component already gone is dropped at once";
    EXPECT_TRUE(forKept.live());
    frames(1);
    // One more frame shows that neither the late post nor a repeat of an earlier one turns up.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(MainLoopPosterTest, APostForAComponentDestroyedInTheSameFrameIsDroppedAtTheFramesEnd) {
    dock->postInUpdate = true;
    dock->destroyAfterPosting = true;
    // The kept component posts in the same way but is not destroyed, which shows that the missing
    // dock entry is due to its end.
    kept->postInUpdate = true;
    frames(1);
    EXPECT_EQ(journal, (Journal{"kept posted in update"}));
}

TEST_F(MainLoopPosterTest, PostsRunInTheQueuePhaseAfterRendering) {
    engine.addRenderStage([this] { journal.push_back("render"); });
    kept->post([this] { kept->note("posted"); });
    EXPECT_TRUE(journal.empty()) << "a post never runs at once";
    frames(1);
    EXPECT_EQ(journal, (Journal{"render", "kept posted"}));
}

TEST_F(MainLoopPosterTest, AFailingActionIsLoggedAgainstItsComponentAndTheNextStillRuns) {
    // The join puts the failing action in the queue ahead of the next post, so "after" really does
    // run behind a failure.
    std::thread([poster = kept->poster()] { poster.post([] { throw std::runtime_error("reward lost"); }); }).join();
    kept->post([this] { kept->note("after"); });
    frames(1);
    // The log line is made of the component's type, its object's path and the exception's text.
    EXPECT_TRUE(logged(LogLevel::Error, "Dockhand on /Services: main-loop action: reward lost"));
    EXPECT_EQ(journal, (Journal{"kept after"}));
}

TEST_F(MainLoopPosterTest, AWrappedCallbackPostsItsArgumentsForLater) {
    auto onReward = kept->poster().wrap([k = kept](const std::string& item, int amount) { k->note(item + " " + std::to_string(amount)); });
    std::thread([&] {
        std::string item = "coins";
        onReward(item, 450);
        // The action is still queued at this point. "coins" in the journal shows that the wrapper
        // stored its own copy, not a reference to this string, which is gone by the time the
        // action runs.
        item = "changed after the call";
    }).join();
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(journal, (Journal{"kept coins 450"}));
}

TEST(MainLoopPoster, APosterThatOutlivesItsEngineDropsWhatItIsGiven) {
    MainLoopPoster poster;
    bool ran = false;
    {
        // The inner block ends the engine's life while the poster, declared outside, goes on.
        Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
        GameObject& o = engine.createScene("Live").createObject("Host");
        poster = o.addComponent<Dockhand>().poster();
        EXPECT_TRUE(poster.live());
        EXPECT_TRUE(engine.mainLoopPoster().post([&] { ran = true; }));
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(ran);
    }
    EXPECT_FALSE(poster.live());
    // Starts as true, so the false expected below can only come from post().
    bool posted = true;
    std::thread([&] { posted = poster.post([] { FAIL() << "ran after the engine"; }); }).join();
    EXPECT_FALSE(posted);
    EXPECT_FALSE(MainLoopPoster().post([] {})) << "a poster without a queue drops everything";
}

}  // namespace
}  // namespace tw::testing
