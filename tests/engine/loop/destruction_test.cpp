// Many objects going at once (a frame's destroyed objects, a scene unloaded, the engine shut
// down): every hook runs while the others are still there, then all are freed together; the
// objects that stay keep their order.
#include <string>
#include <vector>

#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

/// On destruction, notes its object's name and which of `watched` can still be found by name.
class Witness : public Component {
    TW_COMPONENT(Witness, Component)
public:
    Journal* journal = nullptr;
    std::vector<std::string> watched;
    /// Made in the same scene when this one is destroyed (a hook that leaves something behind).
    std::string leaveBehind;

protected:
    void onDestroy() override {
        std::string seen;
        for (const std::string& name : watched) seen += engine().find(name) ? " " + name : "";
        journal->push_back(gameObject().name() + ":" + seen);
        if (!leaveBehind.empty()) gameObject().scene().createObject(leaveBehind).addComponent<Witness>().journal = journal;
    }
};

class DestructionTest : public EngineTest {
protected:
    Witness& witness(GameObject& o, std::vector<std::string> watched = {}) {
        Witness& w = o.addComponent<Witness>();
        w.journal = &journal;
        w.watched = std::move(watched);
        return w;
    }
    static std::vector<std::string> names(const std::vector<std::unique_ptr<GameObject>>& objects) {
        std::vector<std::string> out;
        for (const auto& o : objects) out.push_back(o->name());
        return out;
    }
};

TEST_F(DestructionTest, ObjectsDestroyedInOneFrameAreStillFoundByEachOthersHooks) {
    Scene& s = engine.createScene("S");
    std::vector<GameObject*> made;
    for (const char* name : {"A", "keep1", "B", "keep2", "C"}) made.push_back(&s.createObject(name));
    GameObject& b1 = s.createObject("B1", made[2]);
    for (GameObject* o : made) witness(*o, {"A", "B", "B1", "C"});
    witness(b1, {"A", "B", "C"});
    frames();
    Ref<GameObject> a(*made[0]);
    engine.destroy(b1);  // a child, before its parent
    engine.destroy(*made[4]);
    engine.destroy(*made[0]);
    engine.destroy(*made[2]);
    frames();
    EXPECT_EQ(journal, (Journal{"B1: A B C", "C: A B B1 C", "A: A B B1 C", "B: A B B1 C"}));
    EXPECT_EQ(names(s.roots()), (std::vector<std::string>{"keep1", "keep2"}));
    EXPECT_FALSE(a);
    EXPECT_EQ(engine.find("C"), nullptr);
}

TEST_F(DestructionTest, DestroyingEveryOtherOfManyRootsKeepsTheRestInOrder) {
    Scene& s = engine.createScene("S");
    std::vector<std::string> kept;
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = s.createObject("o" + std::to_string(i));
        s.createObject("child", &o);
        witness(o);
        if (i % 2 == 0) engine.destroy(o);
        else kept.push_back(o.name());
    }
    frames();
    EXPECT_EQ(names(s.roots()), kept);
    EXPECT_EQ(journal.size(), 1000u);
    EXPECT_EQ(engine.findObjectsOfType<Witness>().size(), 1000u);
}

TEST_F(DestructionTest, UnloadingASceneRunsEveryHookFirstAndTearsDownWhatTheHooksMake) {
    engine.scenes().add("Big", [this](Scene& s) {
        for (const char* name : {"first", "second", "third"}) witness(s.createObject(name), {"first", "second", "third"});
    });
    engine.scenes().add("Next", [](Scene& s) { s.createObject("next"); });
    engine.loadScene("Big");
    frames();
    engine.find("first")->getComponent<Witness>()->leaveBehind = "late";
    engine.loadScene("Next");
    frames();
    // Newest first, each seeing the others; the root a hook made goes in the same unload.
    EXPECT_EQ(journal, (Journal{"third: first second third", "second: first second third", "first: first second third", "late:"}));
    EXPECT_EQ(engine.loadedScenes().size(), 2u);  // Next and the kept objects
    EXPECT_EQ(engine.find("late"), nullptr);
}

}  // namespace
}  // namespace tw::testing
