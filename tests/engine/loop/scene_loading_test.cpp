// Scene loading (replace, add, background), kept objects, templates and lookups.
#include <algorithm>
#include <functional>

#include "engine/physics/physics_world.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Loads, adds and holds back scenes, builds templates and looks objects up, checking what is
// present after each step. The fixture registers small scenes whose builders run when a load takes
// effect, normally in the frame after the request, so tests ask, run frames and then look. Marker
// serves both as something to find by type and as a count of destroyed components. Two loader
// components cover routines that wait for a load which removes their own scene.
class Marker : public Component {
    TW_COMPONENT(Marker, Component)
public:
    // Static, so it outlives the components it counts and is shared by all tests in the process;
    // the fixture sets it back to zero before each one.
    inline static int destroyed = 0;

protected:
    void onDestroy() override { ++destroyed; }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        Marker::destroyed = 0;
        engine.scenes().add("Menu", [](Scene& s) {
            s.createObject("Canvas").addComponent<Marker>();
            s.createObject("Keeper").addComponent<Marker>();
        });
        engine.scenes().add("Level", [](Scene& s) { s.createObject("Ship").addComponent<Marker>(); });
        engine.scenes().add("Overlay", [](Scene& s) { s.createObject("Banner"); });
    }
    // Keeps the engine's own order, in which the scene for kept objects comes last.
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> out;
        for (Scene* s : engine.loadedScenes()) out.push_back(s->name());
        return out;
    }
};

TEST_F(SceneTest, ReplaceModeUnloadsEverythingButKeptObjects) {
    engine.loadScene("Menu");
    frames(1);
    // Moves the object out of Menu into the scene that replacing loads leave alone.
    engine.dontDestroyOnLoad(*engine.find("Keeper"));
    engine.loadScene("Level");
    EXPECT_NE(engine.find("Canvas"), nullptr) << "a load takes effect in the next frame";
    frames(1);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Level", "DontDestroyOnLoad"}));
    EXPECT_EQ(engine.find("Canvas"), nullptr);
    EXPECT_NE(engine.find("Keeper"), nullptr);
    EXPECT_NE(engine.find("Ship"), nullptr);
    // Menu had two markers. Canvas went with its scene and Keeper was moved out first, so one was
    // destroyed.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
}

TEST_F(SceneTest, AddModeKeepsTheActiveScene) {
    engine.loadScene("Menu");
    frames(1);
    engine.loadScene("Overlay", LoadSceneMode::Additive);
    frames(1);
    // The scene for kept objects is listed even though nothing was kept here.
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Menu", "Overlay", "DontDestroyOnLoad"}));
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
}

TEST_F(SceneTest, BackgroundLoadIsHeldAtNinetyPercentUntilAllowed) {
    engine.loadScene("Menu");
    frames(1);
    auto op = engine.loadSceneAsync("Level");
    // Must be cleared before the next frame, or the load could finish and replace Menu.
    op->allowSceneActivation = false;
    frames(5);
    // Further frames do not move a held load past 0.9, so code waiting for 1.0 has to allow
    // activation first.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.find("Ship"), nullptr) << "a held-back scene is not visible";
    EXPECT_NE(engine.find("Canvas"), nullptr);
    op->allowSceneActivation = true;
    // One frame is enough to switch, as the new scene was already prepared while it was held.
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(engine.find("Ship"), nullptr);
    EXPECT_EQ(engine.find("Canvas"), nullptr);
}

TEST_F(SceneTest, AHeldBackLoadThatNobodyHoldsNoLongerBlocksLaterLoads) {
    engine.loadScene("Menu");
    frames(1);
    {
        // The block holds the test's only handle. Leaving it drops the handle with activation
        // still off, so nobody could ever allow this load again.
        auto op = engine.loadSceneAsync("Level");
        op->allowSceneActivation = false;
        frames(2);
    }
    engine.loadScene("Overlay");
    frames(1);
    // Overlay replaces Menu in the very next frame, and Level never appears.
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Overlay", "DontDestroyOnLoad"}));
    EXPECT_TRUE(logged(LogLevel::Warning, "background load of scene Level abandoned"));
}

class Loader : public Component {
    TW_COMPONENT(Loader, Component)
public:
    // Kept as a member, so the handle lives as long as the component and the routine reaches it
    // through this.
    std::shared_ptr<AsyncSceneLoad> op;

protected:
    void start() override { startRoutine(run()); }

private:
    Routine run() {
        op = engine().loadSceneAsync("Level");
        auto loaded = [this] { return op->isDone(); };
        // When Level activates, Loading is unloaded and this component is destroyed while the
        // routine is still suspended here. The routine must be dropped and not resumed, because
        // both the predicate and the lines after it use the freed component.
        co_await wait::until(loaded);
        engine().log().info("never: the loader went with its scene");
    }
};

TEST_F(SceneTest, ARoutineWaitingOnTheLoadThatReplacesItsSceneEndsQuietly) {
    engine.scenes().add("Loading", [](Scene& s) { s.createObject("Loader").addComponent<Loader>(); });
    engine.loadScene("Loading");
    // Enough frames to load Loading, run start, carry out the background load and switch to Level.
    frames(5);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
    EXPECT_FALSE(logged(LogLevel::Info, "never"));
    // The waiting routine was removed, not merely left suspended.
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

class CrashLoader : public Component {
    TW_COMPONENT(CrashLoader, Component)
protected:
    // Starts the routine from a physics callback, so the load is requested in the middle of a
    // physics step and not from start as in Loader.
    void onCollisionEnter(const Collision&) override { startRoutine(run()); }

private:
    Routine run() {
        // The handle is held by the routine itself, here and as a copy in the predicate, not by
        // the component. It is released when the routine is destroyed.
        auto load = engine().loadSceneAsync("Level");
        // Failure also ends the wait; testing isDone alone could wait forever on a load that
        // failed.
        auto ended = [load] { return load->isDone() || load->failed(); };
        co_await wait::until(ended);
        engine().log().info("never: the loader went with its scene");
    }
};

TEST_F(SceneTest, ARoutineStartedInAPhysicsStepThatReplacesItsSceneEndsQuietly) {
    auto world = std::make_unique<ScriptedPhysicsWorld>();
    ScriptedPhysicsWorld* w = world.get();
    engine.setPhysicsWorld(std::move(world));
    engine.scenes().add("Sea", [](Scene& s) {
        GameObject& ship = s.createObject("Ship");
        ship.addComponent<CrashLoader>();
        ship.addComponent<Collider>();
        s.createObject("Rock").addComponent<Collider>();
    });
    engine.loadScene("Sea");
    // The scene has to be in place before its colliders can be looked up for the event.
    frames(2);
    w->push(ContactEvent{engine.find("Ship")->getComponent<Collider>(), engine.find("Rock")->getComponent<Collider>()});
    frames(5);
    EXPECT_EQ(engine.activeScene()->name(), "Level");
    EXPECT_FALSE(logged(LogLevel::Info, "never"));
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndABrokenBuilderLeavesNothing) {
    // An unknown name is refused at the call, not in the frame that would have loaded it.
    EXPECT_THROW(engine.loadScene("Nowhere"), SceneSetupError);
    EXPECT_THROW(engine.loadSceneAsync("Nowhere"), SceneSetupError);
    engine.scenes().add("Broken", [](Scene& s) {
        // An object is made before the throw, so the test can tell that a half-built scene is
        // taken down again.
        s.createObject("Half").addComponent<Marker>();
        throw SceneSetupError("reference /Canvas/Missing");
    });
    engine.loadScene("Menu");
    frames(1);
    engine.loadScene("Broken");
    // The builder's exception does not leave the frame. It is logged with the scene's name, and
    // Menu stays loaded because the replacement never came into being.
    frames(1);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Menu", "DontDestroyOnLoad"}));
    EXPECT_EQ(engine.find("Half"), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "loading scene Broken: reference /Canvas/Missing"));
}

TEST_F(SceneTest, TemplatesBuildWholeAndWakeTogether) {
    struct Probe : Component {
        static const ComponentType& staticType() {
            static const ComponentType t = ComponentType::make<Probe>("Probe", &Component::staticType());
            return t;
        }
        const ComponentType& type() const override { return staticType(); }
        bool sawSibling = false;
        // Label is created after this component is attached, so it is seen only if awake waits for
        // the whole builder. On a live object awake would run inside addComponent and find
        // nothing.
        void awake() override { sawSibling = gameObject().findChild("Label") != nullptr; }
    };
    engine.templates().add(Template{"Panel", [](GameObject& root) {
                                        root.addComponent<Probe>();
                                        root.scene().createObject("Label", &root).addComponent<Text>().text = "hello";
                                    }});
    engine.createScene("Live");
    GameObject& a = engine.instantiate("Panel");
    GameObject& b = engine.instantiate("Panel");
    // Each call runs the builder anew, so the two panels share no objects.
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Panel");
    EXPECT_TRUE(a.getComponent<Probe>()->sawSibling) << "awake sees the whole template";
    EXPECT_EQ(b.findChild("Label")->getComponent<Text>()->text, "hello");
    EXPECT_THROW(engine.instantiate("NoSuchTemplate"), SceneSetupError);
}

TEST_F(SceneTest, LookupsSeeActiveObjectsOnly) {
    Scene& s = engine.createScene("Live");
    GameObject& root = s.createObject("Root");
    GameObject& a = s.createObject("A", &root);
    a.setTag("Player");
    a.addComponent<Marker>();
    GameObject& hidden = s.createObject("Hidden", &root);
    hidden.setTag("Player");
    hidden.addComponent<Text>();
    hidden.setActive(false);

    EXPECT_EQ(engine.find("A"), &a);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.findByPath("/Root/Hidden"), &hidden) << "paths find inactive objects";
    EXPECT_EQ(engine.findByPath("/Root/Nope"), nullptr);
    // Two objects carry the tag, but the hidden one is left out.
    EXPECT_EQ(engine.findGameObjectsWithTag("Player"), std::vector<GameObject*>{&a});
    EXPECT_EQ(engine.findObjectOfType<Text>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Text>(), nullptr);
    // Passing true takes inactive children into the search.
    EXPECT_NE(root.getComponentInChildren<Text>(true), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), a.getComponent<Marker>());
    // Child positions count inactive objects too, so Hidden is at 1 and the first invalid position
    // is 2.
    EXPECT_EQ(&root.child(1), &hidden);
    EXPECT_THROW(root.child(2), SceneSetupError);
    EXPECT_EQ(hidden.path(), "/Root/Hidden");
}

TEST_F(SceneTest, LookupsByTypeFollowEveryChangeOfTheHierarchy) {
    // Each case starts from Root > {First (Marker), Second (Marker)}, asks once so the answer
    // is kept, changes the hierarchy and asks again.
    struct Case {
        std::string what;
        // Must run the frame itself when the change is deferred, as destroying and loading are;
        // activation, attaching and moving show at once.
        std::function<void(Engine&, GameObject& root)> change;
        std::vector<std::string> want;  // owners of every Marker found, in lookup order
    };
    // The expected lists also fix the order: parents before their children and siblings in child
    // order, whatever the order of creation. Root gets its marker last yet is found first, and
    // First comes after Second once it is its child.
    const std::vector<Case> cases = {
        {"hiding the first", [](Engine&, GameObject& root) { root.child(0).setActive(false); }, {"Second"}},
        {"hiding the root", [](Engine&, GameObject& root) { root.setActive(false); }, {}},
        {"attaching one to the root", [](Engine&, GameObject& root) { root.addComponent<Marker>(); }, {"Root", "First", "Second"}},
        {"making an object with one",
         [](Engine& e, GameObject& root) { e.createObject("Third", &root).addComponent<Marker>(); }, {"First", "Second", "Third"}},
        {"moving the first under the second",
         [](Engine&, GameObject& root) { root.child(0).setParent(&root.child(1)); }, {"Second", "First"}},
        {"destroying the first's marker",
         [](Engine& e, GameObject& root) {
             e.destroy(*root.child(0).getComponent<Marker>());
             e.runFrame(1.0 / 60.0);
         },
         {"Second"}},
        {"destroying the first",
         [](Engine& e, GameObject& root) {
             e.destroy(root.child(0));
             e.runFrame(1.0 / 60.0);
         },
         {"Second"}},
        {"keeping the root across loads, then loading another scene",
         [](Engine& e, GameObject& root) {
             // First and Second stay under Root and move with it. Their scene is listed after
             // Level, so Ship is found ahead of them.
             e.dontDestroyOnLoad(root);
             e.loadScene("Level");
             e.runFrame(1.0 / 60.0);
         },
         {"Ship", "First", "Second"}},
        {"loading another scene", [](Engine& e, GameObject&) {
             e.loadScene("Level");
             e.runFrame(1.0 / 60.0);
         }, {"Ship"}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps one change from affecting the next; the log is the
        // fixture's.
        Engine e(TimeSettings{}, log);
        e.scenes().add("Level", [](Scene& s) { s.createObject("Ship").addComponent<Marker>(); });
        Scene& s = e.createScene("Live");
        GameObject& root = s.createObject("Root");
        s.createObject("First", &root).addComponent<Marker>();
        s.createObject("Second", &root).addComponent<Marker>();
        // These two checks also ask both forms of the lookup before the change, so an answer kept
        // too long would show up below.
        ASSERT_EQ(e.findObjectOfType<Marker>(), root.child(0).getComponent<Marker>());
        ASSERT_EQ(e.findObjectsOfType<Marker>().size(), 2u);
        c.change(e, root);
        std::vector<std::string> found;
        for (const Marker* m : e.findObjectsOfType<Marker>()) found.push_back(m->gameObject().name());
        EXPECT_EQ(found, c.want) << c.what;
        const Marker* first = e.findObjectOfType<Marker>();
        // The single lookup must agree with the front of the list; an empty list means a null
        // result, compared here as an empty name.
        EXPECT_EQ(first ? first->gameObject().name() : "", c.want.empty() ? "" : c.want.front()) << c.what;
    }
}

TEST_F(SceneTest, ALookupKeepsItsAnswerWhileTheHierarchyChanges) {
    Scene& s = engine.createScene("Live");
    s.createObject("First").addComponent<Marker>();
    // Held across the change on purpose: adding a marker must neither lengthen this list nor
    // disturb its element.
    const auto before = engine.findObjectsOfType<Marker>();
    ASSERT_EQ(before.size(), 1u);
    GameObject& second = s.createObject("Second");
    second.addComponent<Marker>();
    // The new answer has both; the one held still has only the first, as it was.
    const auto after = engine.findObjectsOfType<Marker>();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], second.getComponent<Marker>());
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->gameObject().name(), "First");
    // Asking again with nothing changed gives the same list.
    EXPECT_EQ(engine.findObjectsOfType<Marker>().begin(), after.begin());
}

TEST_F(SceneTest, ALookupsAnswerWorksWithRangesAndAlgorithms) {
    // Checked at compile time, so losing an iterator operation stops the build.
    static_assert(std::random_access_iterator<FoundObjects<Marker>::iterator>);
    static_assert(std::ranges::random_access_range<FoundObjects<Marker>>);
    Scene& s = engine.createScene("Live");
    // Made out of alphabetical order so that lookup order and name order differ.
    for (const char* name : {"C", "A", "B"}) s.createObject(name).addComponent<Marker>();
    const auto found = engine.findObjectsOfType<Marker>();
    std::vector<Marker*> copy(found.begin(), found.end());
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(found.end() - found.begin(), 3);
    EXPECT_EQ(found.begin()[2], found[2]);
    EXPECT_EQ(*(found.end() - 1), copy.back());
    // Sorts the copied pointers to A, B, C; the answer itself keeps C, A, B.
    std::ranges::sort(copy, {}, [](const Marker* m) { return m->gameObject().name(); });
    EXPECT_EQ(copy.front()->gameObject().name(), "A");
    const auto b = std::ranges::find_if(found, [](const Marker* m) { return m->gameObject().name() == "B"; });
    // B is third in the unsorted answer, at offset 2; in the sorted copy it would be at 1.
    EXPECT_EQ(b - found.begin(), 2);
    EXPECT_TRUE(FoundObjects<Marker>().empty());
    // The two iterators come from separate default-made answers, so empty ones must compare equal
    // across objects.
    EXPECT_EQ(FoundObjects<Marker>().begin(), FoundObjects<Marker>().end());
}

}  // namespace
}  // namespace tw::testing
