// The loading screen: a minimum display time that the bar and the label follow, the label that
// stops below 100, waiting for a tap, and a scene added alongside.
#include "game/gameflow/menus/scene_loader.hpp"

#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

class SceneLoaderTest : public FlowTest {
protected:
    SceneLoaderTest() {
        engine.scenes().add("Next", [](Scene& s) { s.createObject("Arrived"); });
        engine.scenes().add("Extra", [](Scene& s) { s.createObject("Added"); });
        GameObject& screen = object("Loading");
        bar = &make<Image>("Bar", &screen);
        label = &make<Text>("Label", &screen);
        screen.setActive(false);
        loader = &screen.addComponent<SceneLoader>();
        loader->loadingBar_I = *bar;
        loader->loadingValue_T = *label;
        loader->executeInStart = true;
        loader->autoLoadNextSceneOnComplete = true;
    }

    /// What a caller does: names the scene and shows the loader.
    void show(const std::string& scene = "Next") {
        loader->sceneName_s = scene;
        loader->gameObject().setActive(true);
    }
    std::string active() const { return engine.activeScene()->name(); }
    /// Frames until the active scene changes, at most `limit`; the frames it took.
    int framesUntilSwitch(int limit) {
        const std::string before = active();
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (active() != before) return n;
        }
        return -1;
    }

    Image* bar = nullptr;
    Text* label = nullptr;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, TheLabelCountsTheShownTimeAndStopsAt99WhileTheBarFills) {
    loader->autoLoadNextSceneOnComplete = false;  // stay on the screen to watch it
    show();
    frames(2);
    EXPECT_EQ(label->text, "LOADING...     0%");
    seconds(2.5);
    EXPECT_EQ(label->text, "LOADING...     50%");
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    seconds(3);
    EXPECT_EQ(label->text, "LOADING...     99%");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(loader->enabledTime(), 5.0f);
    EXPECT_EQ(active(), "Test");
}

TEST_F(SceneLoaderTest, AReadySceneStillWaitsFiveSeconds) {
    show();
    const int taken = framesUntilSwitch(10 * 60);
    EXPECT_GE(taken, 5 * 60);
    EXPECT_LE(taken, 5 * 60 + 3);
    EXPECT_NE(engine.findByPath("/Arrived"), nullptr);
    EXPECT_EQ(engine.findByPath("/Loading"), nullptr);  // the loader went with the old scene
}

TEST_F(SceneLoaderTest, WithoutAutoLoadNothingHappensUntilTheTap) {
    loader->autoLoadNextSceneOnComplete = false;
    show();
    seconds(10);
    EXPECT_EQ(active(), "Test");
    loader->TapToContinue();
    EXPECT_LE(framesUntilSwitch(3), 2);
    EXPECT_EQ(active(), "Next");
}

TEST_F(SceneLoaderTest, ATapBeforeTheTimeIsUpDoesNotShortenTheWait) {
    loader->autoLoadNextSceneOnComplete = false;
    show();
    seconds(1);
    loader->callOperation("TapToContinue");
    seconds(3.8);
    EXPECT_EQ(active(), "Test");
    seconds(0.3);
    EXPECT_EQ(active(), "Next");
}

TEST_F(SceneLoaderTest, AnAddedSceneHidesTheLoaderAndKeepsTheCurrentScene) {
    loader->executeInStart = false;
    loader->gameObject().setActive(true);
    const std::vector<Value> args{Value(std::string("Extra")), Value(std::int64_t{1})};
    loader->callOperation("LoadScene", args);
    frames(2);
    EXPECT_EQ(label->text, "LOADING Assets...     0%");
    seconds(5.2);
    EXPECT_NE(engine.findScene("Extra"), nullptr);
    EXPECT_EQ(active(), "Test");
    EXPECT_FALSE(loader->gameObject().activeSelf());
}

TEST_F(SceneLoaderTest, ReenablingResetsTheClockWithoutASecondLoad) {
    loader->autoLoadNextSceneOnComplete = false;
    show();
    seconds(2);
    loader->gameObject().setActive(false);  // ends the loading routine
    loader->gameObject().setActive(true);
    EXPECT_EQ(loader->enabledTime(), 0.0f);
    seconds(1);
    loader->TapToContinue();
    seconds(6);
    EXPECT_EQ(active(), "Test");
}

}  // namespace
}  // namespace tw::testing
