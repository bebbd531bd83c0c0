// The frame order and scene-set-up errors.
#include "engine/physics/physics_world.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Runs whole engine frames and checks what happened in which order. One test loads a scene holding
// a probe, puts a trigger event into a scripted physics world, and compares a shared journal,
// written by hooks, stages, a routine and the queue, with the expected sequence. The other updates
// a component whose reference was never set and checks that its neighbour and later frames still
// run. The journal is cleared between frames, so each comparison covers one frame.
class PhaseProbe : public Component {
    TW_COMPONENT(PhaseProbe, Component)
public:
    Journal* journal = nullptr;

protected:
    void fixedUpdate() override { journal->push_back("physics step"); }
    void update() override { journal->push_back("frame step"); }
    void lateUpdate() override { journal->push_back("late step"); }
    void onTriggerEnter(Collider&) override { journal->push_back("trigger"); }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    auto log = std::make_shared<PlatformLog>(100, false);
    Engine engine(TimeSettings{}, log);
    Journal j;
    auto physics = std::make_unique<ScriptedPhysicsWorld>();
    // The engine takes ownership below, so the raw pointer is saved before the move to let the
    // test push events later.
    ScriptedPhysicsWorld* world = physics.get();
    engine.setPhysicsWorld(std::move(physics));
    engine.scenes().add("S", [&](Scene& s) {
        GameObject& o = s.createObject("Probe");
        o.addComponent<PhaseProbe>().journal = &j;
        o.addComponent<Collider>().isTrigger = true;
        s.createObject("Other").addComponent<Collider>();
    });
    engine.addInputStage([&] { j.push_back("input"); });
    engine.addRenderStage([&] { j.push_back("render"); });
    engine.loadScene("S");
    // Frames of 1/50 s hold exactly one physics step each.
    engine.runFrame(0.02);
    Collider* trigger = engine.find("Probe")->getComponent<Collider>();
    Collider* other = engine.find("Other")->getComponent<Collider>();
    // The first frame built the scene and already wrote entries of its own, which must not count.
    j.clear();
    world->push(TriggerEvent{TriggerPhase::Enter, trigger, other});
    auto* probe = engine.find("Probe")->getComponent<PhaseProbe>();
    // The journal is a parameter because parameters live in the coroutine frame; a capture would
    // die with this temporary lambda at the first suspension.
    probe->startRoutine([](Journal& jj) -> Routine {
        co_await wait::physicsStep();
        jj.push_back("routine after physics step");
        co_await wait::nextFrame();
        jj.push_back("routine next frame");
        co_await wait::endOfFrame();
        jj.push_back("end of frame");
    }(j));
    engine.mainLoopQueue().enqueue([&] { j.push_back("queue"); });
    engine.runFrame(0.02);
    EXPECT_EQ(j, (Journal{"physics step", "trigger", "routine after physics step", "input", "frame step", "late step",
                          "render", "queue"}));
    j.clear();
    engine.runFrame(0.02);
    EXPECT_EQ(j, (Journal{"physics step", "input", "frame step", "routine next frame", "late step", "render", "end of frame"}));
}

class NeedsButton : public Component {
    TW_COMPONENT(NeedsButton, Component)
public:
    Ref<GameObject> PlayButton;
    int updates = 0;
    NeedsButton() { PlayButton.setLabel("PlayButton"); }

protected:
    void update() override {
        ++updates;
        // The reference is never set, so this throws out of update. The count is raised first to
        // show that the hook was entered.
        PlayButton->setActive(true);
    }
};

class Counter : public Component {
    TW_COMPONENT(Counter, Component)
public:
    int updates = 0;

protected:
    void update() override { ++updates; }
};

TEST(SceneSetupErrors, AMissingReferenceEndsTheStepAndTheGameGoesOn) {
    auto log = std::make_shared<PlatformLog>(100, false);
    Engine engine(TimeSettings{}, log);
    GameObject& hud = engine.createScene("Live").createObject("Canvas");
    GameObject& panel = engine.createObject("HUD", &hud);
    auto& broken = panel.addComponent<NeedsButton>();
    auto& fine = panel.addComponent<Counter>();
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(broken.updates, 3);
    EXPECT_EQ(fine.updates, 3);
    EXPECT_TRUE(log->contains(LogLevel::Error, "NeedsButton on /Canvas/HUD: update: missing reference PlayButton"));
    // One error per frame: the failing component is neither disabled nor silenced after its first
    // error.
    EXPECT_EQ(log->count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace tw::testing
