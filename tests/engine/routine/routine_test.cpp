// Waiting routines: each kind of wait, nesting, stopping and the ends that come with the owner.
#include "engine/routine/routine.hpp"

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

class Host : public Component {
    TW_COMPONENT(Host, Component)
public:
    std::vector<std::string> marks;
    // Returns the frame of the first mark with this text, or -1 if it has not been made, which the
    // tests use to mean that the routine is still waiting.
    std::int64_t frameOf(const std::string& mark) const {
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i] == mark) return frames_[i];
        return -1;
    }
    void mark(const std::string& m) {
        // Both lists grow together here, so that marks[i] was made in frames_[i]. Adding to marks
        // alone would break the lookup in frameOf().
        marks.push_back(m);
        frames_.push_back(engine().time().frameCount());
    }

private:
    std::vector<std::int64_t> frames_;
};

class RoutineTest : public EngineTest {
protected:
    RoutineTest() {
        scene = &engine.createScene("Live");
        object = &scene->createObject("Host");
        host = &object->addComponent<Host>();
        frames(1);
    }
    Scene* scene;
    GameObject* object;
    Host* host;
};

// The wait and the label are taken by value because a coroutine copies its parameters into its own
// frame, where they outlast the call. The host is only referred to and must stay alive while the
// routine can still run.
Routine waitThenMark(Host& h, Wait w, std::string label) {
    h.mark("begin");
    co_await std::move(w);
    h.mark(std::move(label));
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host->startRoutine(waitThenMark(*host, wait::nextFrame(), "after"));
    // No frame has passed since the start, so "begin" shows that startRoutine() itself ran the
    // body up to the first co_await.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin"}));
    const auto started = engine.time().frameCount();
    frames(1);
    EXPECT_EQ(host->frameOf("after"), started + 1);
}

TEST_F(RoutineTest, ZeroSecondsResumesNextFrame) {
    const auto started = engine.time().frameCount();
    // A wait of zero still gives up the rest of the current frame; the routine does not run on
    // inside startRoutine().
    host->startRoutine(waitThenMark(*host, wait::seconds(0), "after"));
    frames(1);
    EXPECT_EQ(host->frameOf("after"), started + 1);
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroAndRealSecondsDoNot) {
    host->startRoutine(waitThenMark(*host, wait::seconds(3), "game"));
    host->startRoutine(waitThenMark(*host, wait::realSeconds(3), "real"));
    // From here only real time moves. The real wait ends within 3.1 seconds, while the game wait
    // still has its full 3 seconds to go even after 13.1.
    engine.time().setTimeScale(0);
    seconds(3.1);
    EXPECT_NE(host->frameOf("real"), -1);
    EXPECT_EQ(host->frameOf("game"), -1);
    seconds(10);
    EXPECT_EQ(host->frameOf("game"), -1);
    engine.time().setTimeScale(1);
    // Counting from the restored time scale, 2.9 game seconds are too few and 3.1 are enough, so
    // none of the paused time was counted.
    seconds(2.9);
    EXPECT_EQ(host->frameOf("game"), -1);
    seconds(0.2);
    EXPECT_NE(host->frameOf("game"), -1);
}

TEST_F(RoutineTest, GameSecondsStretchWithTheTimeScale) {
    engine.time().setTimeScale(0.5);
    host->startRoutine(waitThenMark(*host, wait::seconds(1), "done"));
    // At half speed one game second takes two real ones: 1.9 gives 0.95 and is too early, and 2.1
    // gives 1.05.
    seconds(1.9);
    EXPECT_EQ(host->frameOf("done"), -1);
    seconds(0.2);
    EXPECT_NE(host->frameOf("done"), -1);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterRendering) {
    bool rendered = false;
    bool renderedBeforeResume = false;
    engine.addRenderStage([&] { rendered = true; });
    // The routine has to start in the middle of a frame, from update(). Started from the test body
    // it would begin between two frames, and "the same frame" would mean nothing.
    struct Starter : Component {
        static const ComponentType& staticType() {
            // A local class cannot have static data members, so the type is kept in a static
            // inside the function and is built on first use.
            static const ComponentType t = ComponentType::make<Starter>("Starter", &Component::staticType());
            return t;
        }
        const ComponentType& type() const override { return staticType(); }
        std::function<void()> onUpdate;
        void update() override {
            if (onUpdate) onUpdate();
            // Cleared after its first run, so that later frames do not start the routine again.
            onUpdate = nullptr;
        }
    };
    auto& starter = object->addComponent<Starter>();
    frames(1);
    std::int64_t frameStarted = -1;
    starter.onUpdate = [&] {
        // Earlier frames have already set the flag. Clearing it here means that a true value seen
        // by the routine comes from the rendering of this very frame.
        rendered = false;
        frameStarted = engine.time().frameCount();
        // The lambda is a temporary that is gone once the statement ends, while its coroutine is
        // still waiting. Everything the body needs is therefore passed as a parameter, which the
        // coroutine keeps, and nothing is captured.
        host->startRoutine([](Host& h, bool& r, bool& seen) -> Routine {
            co_await wait::endOfFrame();
            seen = r;
            h.mark("eof");
        }(*host, rendered, renderedBeforeResume));
    };
    frames(1);
    EXPECT_EQ(host->frameOf("eof"), frameStarted);
    EXPECT_TRUE(renderedBeforeResume);
}

TEST_F(RoutineTest, PhysicsStepWaitFollowsPhysicsSteps) {
    host->startRoutine(waitThenMark(*host, wait::physicsStep(), "stepped"));
    engine.time().setTimeScale(0);
    frames(5);
    EXPECT_EQ(host->frameOf("stepped"), -1) << "no physics steps at time scale 0";
    engine.time().setTimeScale(1);
    frames(2);
    EXPECT_NE(host->frameOf("stepped"), -1);
}

TEST_F(RoutineTest, ConditionIsTestedFromTheNextFrame) {
    bool flag = true;
    const auto started = engine.time().frameCount();
    auto isSet = [&] { return flag; };
    // The condition already holds, yet it is not tested at the start: the mark is missing until
    // the next frame has run.
    host->startRoutine(waitThenMark(*host, wait::until(isSet), "cond"));
    EXPECT_EQ(host->frameOf("cond"), -1);
    frames(1);
    EXPECT_EQ(host->frameOf("cond"), started + 1);
}

TEST_F(RoutineTest, NestedRoutineRunsAsAStepAndErrorsEndTheWholeRoutine) {
    auto inner = [](Host& h) -> Routine {
        h.mark("inner");
        co_await wait::nextFrame();
        h.mark("inner-done");
    };
    // This lambda does capture, and its coroutine reads inner through the lambda object, so outer
    // has to be a named variable that lives until the routine has ended.
    auto outer = [inner](Host& h) -> Routine {
        co_await inner(h);
        h.mark("outer-done");
        co_await wait::nextFrame();
        // The exception must not escape through frames(). It ends the routine and is logged with
        // the component and the path of its object.
        throw SceneSetupError("reference Beacon");
    };
    host->startRoutine(outer(*host));
    frames(3);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
    EXPECT_TRUE(logged(LogLevel::Error, "Host on /Host: routine: reference Beacon"));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenStoppedDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(const RoutineHandle&)> end;
        int ticksInTheLastFrame;  // a destroyed object lives to the end of its frame
    };
    const Case cases[] = {
        {"stopRoutine", [this](const RoutineHandle& h) { host->stopRoutine(h); }, 0},
        {"stopAllRoutines", [this](const RoutineHandle&) { host->stopAllRoutines(); }, 0},
        {"deactivate", [this](const RoutineHandle&) { object->setActive(false); }, 0},
        {"destroy", [this](const RoutineHandle&) { engine.destroy(*object); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new object, since the one before has been switched off, destroyed or
        // had its routines stopped.
        object = &scene->createObject("Host");
        host = &object->addComponent<Host>();
        int ticks = 0;
        RoutineHandle h = host->startRoutine([](int& n) -> Routine {
            for (;;) {
                co_await wait::nextFrame();
                ++n;
            }
        }(ticks));
        frames(2);
        EXPECT_EQ(ticks, 2);
        EXPECT_TRUE(h.running());
        c.end(h);
        frames(3);
        // Three more frames would bring the count to 5 if the routine went on. It has to stay at
        // 2, or reach 3 for the destroyed object.
        EXPECT_EQ(ticks, 2 + c.ticksInTheLastFrame);
        EXPECT_FALSE(h.running());
    }
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    host->startRoutine([](GameObject& o, Host& h) -> Routine {
        co_await wait::nextFrame();
        // This ends the routine from inside its own running step, so its coroutine frame must not
        // be destroyed before the step reaches the next wait.
        o.setActive(false);
        h.mark("after-deactivate");  // the running step finishes; the routine ends at its next wait
        co_await wait::nextFrame();
        h.mark("never");
    }(*object, *host));
    frames(3);
    EXPECT_EQ(host->marks, (std::vector<std::string>{"after-deactivate"}));
}

/// Counts its live copies: a capture destroyed twice shows as a negative count.
struct Counted {
    int* live;
    explicit Counted(int* l) : live(l) { ++*live; }
    Counted(const Counted& o) : live(o.live) { ++*live; }
    // A move counts up as well, because the source is still destroyed later and counts down then.
    // Without it, each move would leave the count one too low.
    Counted(Counted&& o) noexcept : live(o.live) { ++*live; }
    ~Counted() { --*live; }
};

TEST_F(RoutineTest, StoppingAWaitingRoutineDestroysItsCapturesExactlyOnce) {
    int live = 0;
    {
        RoutineHandle h = host->startRoutine([](int* l) -> Routine {
            Counted c(l);
            // The condition holds its own copy of c, and handing it to the wait may make more. How
            // many exist is left open, so the check while waiting asks only for more than 0.
            auto never = [c] { return false; };
            co_await wait::until(never);
        }(&live));
        frames(2);
        EXPECT_GT(live, 0);
        // The handle goes out of scope right after this, before the count is read, so it cannot be
        // what keeps a copy alive. A count above 0 would be a leak, and one below 0 a double
        // destruction.
        host->stopRoutine(h);
    }
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AFinishedRoutineDestroysItsCapturesExactlyOnce) {
    int live = 0;
    bool go = false;
    host->startRoutine([](int* l, bool* g) -> Routine {
        Counted c(l);
        // g is copied as a pointer, so the condition sees the later change to go.
        auto released = [c, g] { return *g; };
        co_await wait::until(released);
    }(&live, &go));
    frames(2);
    // The routine now leaves its wait and runs to its end, which is the other way for its captures
    // to be destroyed.
    go = true;
    frames(2);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    object->setActive(false);
    // The refusal is thrown to the caller, unlike an error inside a routine, which is logged.
    EXPECT_THROW(host->startRoutine(waitThenMark(*host, wait::nextFrame(), "x")), SceneSetupError);
}

}  // namespace
}  // namespace tw::testing
