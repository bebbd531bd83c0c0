// The single-instance base: find on demand, duplicates removing themselves, keeping objects
// across scene loads.
#include "engine/ui/text.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "tests/support/shared_base_fixture.hpp"

namespace {

/// Looks the instance up again in its destruction step, after the base step.
class LookupProbe : public Singleton<LookupProbe> {
    TW_COMPONENT(LookupProbe, Singleton<LookupProbe>)
public:
    struct Seen {
        bool lookedUp = false;
        LookupProbe* found = nullptr;
    };
    Seen* seen = nullptr;  // outlives the component

protected:
    void onDestroy() override {
        Singleton::onDestroy();
        if (seen == nullptr) return;
        seen->found = Instance();
        seen->lookedUp = true;
    }
};

class SingletonTest : public SharedBaseTest {
protected:
    /// "First": a kept Data_Container under a parent; "Second": another one beside a label.
    void registerScenes() {
        engine.scenes().add("First", [](tw::Scene& s) {
            tw::GameObject& services = s.createObject("Services");
            s.createObject("Data", &services).addComponent<Data_Container>().dontDestroyOnLoad = true;
        });
        engine.scenes().add("Second", [](tw::Scene& s) {
            tw::GameObject& data = s.createObject("Data");
            data.addComponent<tw::Text>();
            data.addComponent<Data_Container>();
        });
    }
};

TEST_F(SingletonTest, LookupFindsButNeverCreates) {
    frames(1);
    EXPECT_EQ(Data_Container::Instance(), nullptr);
    EXPECT_TRUE(engine.findObjectsOfType<Data_Container>().empty());
    auto& holder = make<Data_Container>("Data");
    EXPECT_EQ(Data_Container::Instance(), &holder);
}

TEST_F(SingletonTest, KeptInstanceIsDetachedAndSurvivesALaterSceneWithADuplicate) {
    registerScenes();
    engine.loadScene("First");
    frames(1);
    Data_Container* survivor = Data_Container::Instance();
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->gameObject().parent(), nullptr);
    EXPECT_EQ(&survivor->gameObject().scene(), &engine.persistentScene());

    engine.loadScene("Second");
    frames(1);  // the duplicate wakes, removes itself, and is gone at the end of this frame
    frames(1);
    EXPECT_EQ(engine.findObjectsOfType<Data_Container>().size(), 1u);
    EXPECT_EQ(Data_Container::Instance(), survivor);
    // Only the component went: its object and the object's other components stay.
    tw::GameObject* duplicateObject = engine.findScene("Second")->findRoot("Data");
    ASSERT_NE(duplicateObject, nullptr);
    EXPECT_NE(duplicateObject->getComponent<tw::Text>(), nullptr);
    EXPECT_EQ(duplicateObject->getComponent<Data_Container>(), nullptr);

    int raised = 0;
    survivor->onCoinsUpdate.addListener([&] { ++raised; });
    Data_Container::CoinsAddition(3);
    EXPECT_EQ(survivor->Coins(), 3);
    EXPECT_EQ(raised, 1);
}

TEST_F(SingletonTest, ComponentsOnTheirWayOutAreNeverReturned) {
    // The kept instance goes while a duplicate waits for the end of the frame; the lookup made
    // in the destruction step must hand out neither of them.
    LookupProbe::Seen seen;
    auto& first = make<LookupProbe>("First");
    first.seen = &seen;
    ASSERT_EQ(LookupProbe::Instance(), &first);
    engine.destroy(first);
    make<LookupProbe>("Second");
    EXPECT_EQ(LookupProbe::Instance(), &first);
    frames(1);
    EXPECT_TRUE(seen.lookedUp);
    EXPECT_EQ(seen.found, nullptr);
    EXPECT_EQ(LookupProbe::Instance(), nullptr);
}

TEST_F(SingletonTest, InstanceWithoutKeepOptionGoesWithItsScene) {
    loadBuilt("Plain", [](tw::Scene& s) { s.createObject("Data").addComponent<Data_Container>(); });
    frames(1);
    ASSERT_NE(Data_Container::Instance(), nullptr);
    loadBuilt("Empty", [](tw::Scene& s) { s.createObject("Nothing"); });
    frames(1);
    EXPECT_EQ(Data_Container::Instance(), nullptr);
}

}  // namespace
