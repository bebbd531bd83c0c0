// The order and the conditions of the component hooks.
#include <algorithm>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

/// Writes every hook it receives to a journal as "name.hook".
class Recorder : public Component {
    TW_COMPONENT(Recorder, Component)
public:
    Recorder() = default;
    // Taking the journal here means it is set before awake, which on a live object runs inside
    // addComponent.
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
    Journal* journal = nullptr;
    std::string label;
    void note(const std::string& hook) {
        // A recorder made by the default constructor has no journal and records nothing.
        if (journal) journal->push_back(label + "." + hook);
    }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

/// Runs before the default order.
class EarlyRecorder : public Recorder {
    TW_COMPONENT(EarlyRecorder, Recorder)
public:
    using Recorder::Recorder;
    static void describe(TypeBuilder<EarlyRecorder>& t) { t.order(-100); }
};

// Gives the position of the first match, or j.size() when there is none. A missing entry therefore
// ranks after all present ones, and has() relies on the same value.
std::size_t indexOf(const Journal& j, const std::string& entry) {
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? j.size() : static_cast<std::size_t>(it - j.begin());
}

bool has(const Journal& j, const std::string& entry) { return indexOf(j, entry) < j.size(); }

std::size_t countOf(const Journal& j, const std::string& entry) { return static_cast<std::size_t>(std::count(j.begin(), j.end(), entry)); }

class LifecycleTest : public EngineTest {
protected:
    Recorder& add(GameObject& o, const std::string& label) { return o.addComponent<Recorder>(&journal, label); }
    /// Registers a scene "S" built by `build` and loads it.
    void loadBuilt(std::function<void(Scene&)> build) {
        // The builder runs during the next frame, not here. Variables that a test captures by
        // reference must outlive that frame, and pointers set by the builder can be read only
        // after it.
        engine.scenes().add("S", std::move(build));
        engine.loadScene("S");
    }
};

// Both objects come from one builder, so their hooks form one batch: a.awake, a.onEnable and the
// same for b, then the starts, then the updates.
TEST_F(LifecycleTest, SceneBatchWakesAllBeforeAnyStartAndStartsBeforeFirstUpdate) {
    loadBuilt([&](Scene& s) {
        add(s.createObject("A"), "a");
        add(s.createObject("B"), "b");
    });
    frames(1);
    EXPECT_LT(indexOf(journal, "a.awake"), indexOf(journal, "a.onEnable"));
    // Comparing b's enabling with a's start is what proves the batch; hooks run object by object
    // would put a.start first.
    EXPECT_LT(indexOf(journal, "b.onEnable"), indexOf(journal, "a.start"));
    EXPECT_LT(indexOf(journal, "b.start"), indexOf(journal, "a.update"));
    EXPECT_LT(indexOf(journal, "a.update"), indexOf(journal, "a.lateUpdate"));
    frames(2);
    EXPECT_EQ(countOf(journal, "a.awake"), 1u);
    EXPECT_EQ(countOf(journal, "a.start"), 1u);
    // One frame above and two here make three updates, while awake and start stay at one.
    EXPECT_EQ(countOf(journal, "a.update"), 3u);
}

TEST_F(LifecycleTest, ExecutionOrderPutsEarlyTypesFirstInEveryPhase) {
    loadBuilt([&](Scene& s) {
        // The late object is made first, so creation order alone would give the opposite result.
        add(s.createObject("Late"), "late");
        s.createObject("Early").addComponent<EarlyRecorder>(&journal, "early");
    });
    frames(1);
    for (const char* hook : {"awake", "start", "update"})
        EXPECT_LT(indexOf(journal, std::string("early.") + hook), indexOf(journal, std::string("late.") + hook)) << hook;
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    Recorder* r = nullptr;
    loadBuilt([&](Scene& s) {
        r = &add(s.createObject("A"), "a");
        // Switched off while the scene is still being built, before any hook has run. The
        // component still wakes, but onEnable and start are held back.
        r->setEnabled(false);
    });
    frames(3);
    EXPECT_TRUE(has(journal, "a.awake"));
    EXPECT_FALSE(has(journal, "a.onEnable"));
    EXPECT_FALSE(has(journal, "a.start"));
    EXPECT_FALSE(has(journal, "a.update"));
    r->setEnabled(true);
    // No frame has run since setEnabled, so onEnable is called from within it; start waits for the
    // next frame.
    EXPECT_TRUE(has(journal, "a.onEnable"));
    frames(1);
    EXPECT_EQ(countOf(journal, "a.start"), 1u);
    EXPECT_EQ(countOf(journal, "a.update"), 1u);
    r->setEnabled(false);
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(countOf(journal, "a.start"), 1u) << "start runs once only";
    // Only the later switch-off counts. The one in the builder came before onEnable, so it had no
    // onDisable to match.
    EXPECT_EQ(countOf(journal, "a.onDisable"), 1u);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* child = nullptr;
    loadBuilt([&](Scene& s) {
        GameObject& parent = s.createObject("Parent");
        child = &s.createObject("Child", &parent);
        add(*child, "c");
        // Only the parent is switched off. The child keeps its own flag, so activeSelf stays true
        // while activeInHierarchy is false, and its component gets no hook at all.
        parent.setActive(false);
    });
    frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->parent()->setActive(true);
    // Waking happens inside setActive, before the next frame.
    EXPECT_TRUE(has(journal, "c.awake"));
    frames(1);
    EXPECT_TRUE(has(journal, "c.start"));
    child->parent()->setActive(false);
    EXPECT_TRUE(has(journal, "c.onDisable"));
    frames(1);
    // Two frames have run since the parent was first activated, but the object was hidden for the
    // second, so just one update was recorded.
    EXPECT_EQ(countOf(journal, "c.update"), 1u);
    child->parent()->setActive(true);
    EXPECT_EQ(countOf(journal, "c.awake"), 1u);
    // Activating again repeats onEnable but not awake: one awake against two onEnable calls.
    EXPECT_EQ(countOf(journal, "c.onEnable"), 2u);
}

// Outside a scene builder there is no batch to wait for, so addComponent wakes the component
// before it returns.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    Scene& s = engine.createScene("Live");
    GameObject& o = s.createObject("A");
    add(o, "a");
    EXPECT_TRUE(has(journal, "a.awake"));
    EXPECT_FALSE(has(journal, "a.start"));
    frames(1);
    EXPECT_TRUE(has(journal, "a.start"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
    Scene& s = engine.createScene("Live");
    GameObject& o = s.createObject("Doomed");
    add(o, "d");
    GameObject& child = s.createObject("Child", &o);
    add(child, "c");
    frames(1);
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    // This only marks the object. Until the frame ends it can still be found and references to it
    // stay set, so code running in between may go on using it.
    engine.destroy(o);
    EXPECT_TRUE(ref);
    EXPECT_EQ(engine.find("Doomed"), &o) << "still found until the end of the frame";
    frames(1);
    EXPECT_FALSE(ref);
    // The child was never named in a destroy call; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.find("Doomed"), nullptr);
    EXPECT_LT(indexOf(journal, "d.onDisable"), indexOf(journal, "d.onDestroy"));
    EXPECT_TRUE(has(journal, "c.onDestroy"));
    // Using an emptied reference raises a set-up error instead of reaching freed memory.
    EXPECT_THROW(ref->name(), SceneSetupError);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Scene& s = engine.createScene("Live");
    GameObject& o = s.createObject("A");
    Recorder& r = add(o, "a");
    add(o, "b");
    frames(1);
    engine.destroy(r);
    frames(1);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_TRUE(has(journal, "a.onDestroy"));
    EXPECT_FALSE(has(journal, "b.onDestroy"));
    // The sibling updates in both frames, including the one that removes the first recorder.
    EXPECT_EQ(countOf(journal, "b.update"), 2u);
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    GameObject* hidden = nullptr;
    loadBuilt([&](Scene& s) {
        hidden = &s.createObject("Hidden");
        add(*hidden, "h");
        // Hidden before the batch wakes, so awake never runs; destroying the object must then skip
        // onDestroy too, which leaves the journal empty.
        hidden->setActive(false);
    });
    frames(1);
    engine.destroy(*hidden);
    frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, TimedDestroyWaitsForGameTime) {
    Scene& s = engine.createScene("Live");
    Ref<GameObject> o(s.createObject("A"));
    engine.destroy(*o, 1.0);
    seconds(0.9);
    EXPECT_TRUE(o);
    // 0.9 s is short of the 1.0 s delay; another 0.2 s brings the total to 1.1 s and passes it.
    seconds(0.2);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    Scene& s = engine.createScene("Live");
    add(s.createObject("A"), "a");
    seconds(1.0);
    // A physics step covers 0.02 s of game time, so one second at normal speed holds 50.
    EXPECT_EQ(countOf(journal, "a.fixedUpdate"), 50u);
    engine.time().setTimeScale(0);
    journal.clear();
    seconds(1.0);
    EXPECT_EQ(countOf(journal, "a.fixedUpdate"), 0u);
    EXPECT_EQ(countOf(journal, "a.update"), 60u) << "frames go on at time scale 0";
    engine.time().setTimeScale(0.5);
    seconds(1.0);
    // Half speed turns one second into 0.5 s of game time, hence 25 steps. The journal needs no
    // second clearing, because the stopped second added no steps.
    EXPECT_EQ(countOf(journal, "a.fixedUpdate"), 25u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnActiveObjects) {
    // A local class cannot have static data members, so the type record is a static inside
    // staticType instead.
    struct Pausable : Component {
        static const ComponentType& staticType() {
            static const ComponentType t = ComponentType::make<Pausable>("Pausable", &Component::staticType());
            return t;
        }
        const ComponentType& type() const override { return staticType(); }
        std::vector<bool> seen;
        void onApplicationPause(bool p) override { seen.push_back(p); }
    };
    Scene& s = engine.createScene("Live");
    auto& a = s.createObject("A").addComponent<Pausable>();
    GameObject& hidden = s.createObject("Hidden");
    auto& b = hidden.addComponent<Pausable>();
    hidden.setActive(false);
    auto& off = s.createObject("Off").addComponent<Pausable>();
    off.setEnabled(false);
    std::vector<bool> listener;
    engine.onPauseChanged([&](bool p) { listener.push_back(p); });
    engine.setApplicationPaused(true);
    // Repeating the current state is not a change, so neither the hook nor the listener hears it:
    // three calls give two entries.
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(a.seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(b.seen.empty());
    EXPECT_TRUE(off.seen.empty()) << "a disabled component does not hear it";
    EXPECT_EQ(listener, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tw::testing
