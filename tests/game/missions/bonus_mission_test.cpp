// The bonus mission: the HUD of its scene shows its objective and allowance, pays its own coins
// through the data holder, counts its completion and leaves the ship levels' progress alone; its
// tasks run one after another to the complete panel; the menu opens it once level 3 is done.
#include "engine/animation/animator.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/missions/bonus_mission.hpp"
#include "game/missions/bonus_mission_button.hpp"
#include "game/missions/dust.hpp"
#include "game/missions/farm_tasks.hpp"
#include "kits/minimap/map_marker.hpp"
#include "tests/game/gameflow/level/gameplay_fixture.hpp"

namespace tw::testing {
namespace {

// Runs the bonus mission from its menu entry to its payout. BonusMissionTest puts a mission in the
// scene before opening the gameplay HUD, then checks that the HUD takes its text, time and coins
// from the mission while the saved ship progress stays put. FarmTasksTest adds a tractor and three
// tasks whose bars, once full, move the mission on until the HUD completes it. BonusButtonTest
// switches the menu entry on under different saved unlock values to see when it opens.
class BonusMissionTest : public GameplayTest {
protected:
    /// The HUD of the mission's scene, with the mission in it.
    Gameplayhud& openMission() {
        GameObject& m = object("Mission");
        // Inactive while its fields are filled in, so the mission does not become active with
        // default values. It is switched on before the HUD opens.
        m.setActive(false);
        mission = &m.addComponent<BonusMission>();
        mission->objective = "Plough, sow and harvest the fields.";
        mission->allowance = 420;
        mission->rewardCoins = 600;
        mission->rewardLabel = make<Text>("Reward");
        m.setActive(true);
        // Together with the level 4 passed below, this is the ship progress that finishing the
        // mission must leave unchanged.
        engine.prefs().setInt(GameFlowKeys::unlockLevel, 5);
        Gameplayhud& h = openHud(4);  // the ship levels were last at level 4
        h.restartScene = "FarmMission";
        return h;
    }
    BonusMission* mission = nullptr;
};

TEST_F(BonusMissionTest, TheObjectiveDialogShowsTheMissionAndItsAllowance) {
    Gameplayhud& h = openMission();
    frames(1);
    EXPECT_TRUE(shown(h.Objectivedialog));
    EXPECT_EQ(h.Objective->text, "Plough, sow and harvest the fields.");
    EXPECT_EQ(h.timeValue, 420);
    EXPECT_EQ(h.Timer->text, "420");
    // The HUD was opened with level 4 saved, yet with a mission present it runs, and reports its
    // events, as level 11.
    EXPECT_EQ(h.selectedLevel, 11);
    EXPECT_EQ(events("Start"), std::vector<int>{11});
    EXPECT_EQ(mission->rewardLabel->text, "+600 COINS");
}

TEST_F(BonusMissionTest, CompletingPaysTheMissionsCoinsAndLeavesTheShipLevelsAlone) {
    Gameplayhud& h = openMission();
    h.CloseObjectiveDialog();
    int coinEvents = 0;
    auto token = Data_Container::Instance()->onCoinsUpdate.addListener([&] { ++coinEvents; });
    h.ShowLevelCompleteDialog();
    EXPECT_EQ(coins(), 600);  // at once, and through the data holder
    EXPECT_EQ(coinEvents, 1);
    // The coins were checked before this wait; the panel and its sound come later, within 2.1
    // seconds.
    seconds(2.1);
    EXPECT_TRUE(shown(h.LevelComplete));
    EXPECT_EQ(played("level_success"), 1);
    // Still the 4 and 5 that openMission saved. Completion is recorded under the mission's own key
    // instead.
    EXPECT_EQ(pref(GameFlowKeys::Selected_level), 4);
    EXPECT_EQ(pref(GameFlowKeys::unlockLevel), 5);
    EXPECT_EQ(pref(GameFlowKeys::BonusMissionComplete), 1);
    EXPECT_EQ(events("Complete"), std::vector<int>{11});
    EXPECT_FALSE(shown(h.rateUs));
    (void)token;
}

TEST_F(BonusMissionTest, FailingShowsTheFailPanelAndRestartReloadsTheMission) {
    Gameplayhud& h = openMission();
    h.CloseObjectiveDialog();
    h.ShowFailedDialog();
    seconds(2.1);
    EXPECT_TRUE(shown(h.LevelFail));
    EXPECT_EQ(events("Fail"), std::vector<int>{11});
    EXPECT_EQ(coins(), 0);
    h.OnRestartPressed();
    // Restart loads the scene named in restartScene, which openMission set after opening the HUD.
    EXPECT_EQ(h._sceneLoader->sceneName_s, "FarmMission");
    EXPECT_TRUE(h._sceneLoader->gameObject().activeSelf());
}

// Builds the smallest farm the tasks can run on: a tractor with a hitch, and for each of three
// tasks a bar, a tool, a destination and a finished look. The mission's HUD is already open with
// its objective dialog closed, so finishing the last task can complete the mission.
class FarmTasksTest : public BonusMissionTest {
protected:
    FarmTasksTest() {
        engine.templates().add({"Mark", [](GameObject&) {}});
        openMission().CloseObjectiveDialog();
        GameObject& t = object("Tractor");
        // The tools stand at the origin, so 20 units away the tractor touches none of them until a
        // test moves it.
        t.transform().setPosition({0, 0, 20});
        t.addComponent<BoxCollider>();
        // Kinematic, so gravity and collisions do not move the tractor; it stays where a test puts
        // it.
        t.addComponent<Rigidbody>().isKinematic = true;
        hitch = &t.addComponent<FarmingToolControle>();
        hitch->connectbtn = make<Button>("Hook");
        hitch->Unconnectbtn = make<Button>("Release");
        hitch->animation = make<Button>("Animate");
        hitch->PariclarJointpointTH = object("Joint1");
        hitch->PariclarJointpointCutert = object("Joint2");
        make<MapMarker>("mapmarker");
        object("toolchild", &t);
        GameObject& dustObject = object("Dust");
        dustObject.setTag("dust");
        dustObject.addComponent<ParticleSystem>().playOnAwake = false;

        GameObject& holder = object("Tasks");
        // Kept inactive until the lists below are full, because FarmTasks picks its first task
        // once it is switched on.
        holder.setActive(false);
        tasks = &holder.addComponent<FarmTasks>();
        tasks->hitch = *hitch;
        tasks->taskLabel = make<Text>("TaskLabel");
        tasks->taskTexts = {"PLOUGH", "SOW", "HARVEST"};
        GameObject& yard = object("ToolYard");
        // The lists are parallel: each pass adds one entry to bars, tools, destinations and
        // doneLooks, so the same index means the same task in all four.
        for (const char* name : {"Plough", "Drill", "Header"}) {
            GameObject& bar = object(std::string(name) + "Bar");
            auto& b = bar.addComponent<Sliderfilling>();
            b.Healthbar = bar.addComponent<Image>();
            tasks->bars.emplace_back(b);
            GameObject& tool = object(name, &yard);
            tool.setTag(FarmingToolControle::toolTag);
            // A trigger reports the tractor's overlap without blocking it, so the tractor can
            // drive right up to the tool.
            tool.addComponent<CapsuleCollider>().isTrigger = true;
            GameObject& arm = object("Arm", &tool);
            arm.addComponent<Animator>();
            arm.addComponent<Rigidbody>().isKinematic = true;
            tasks->tools.emplace_back(tool);
            GameObject& end = object(std::string(name) + "Field");
            end.setTag(FarmingToolControle::destinationTag);
            end.addComponent<MapMarker>().isActive = false;
            tasks->destinations.emplace_back(end);
            GameObject& look = object(std::string(name) + "Done");
            tasks->doneLooks.emplace_back(look);
        }
        // Only the first two tasks get a zone, each feeding its own task's bar. The third has
        // none, so zones is shorter than the other lists.
        for (int i = 0; i < 2; ++i) {
            GameObject& z = object("Zone" + std::to_string(i));
            z.addComponent<dust>().sliderValue = tasks->bars[static_cast<std::size_t>(i)];
            tasks->zones.emplace_back(z);
        }
        holder.setActive(true);
        frames(1);
    }
    /// Only the task `task`'s things are shown.
    void expectTask(int task) {
        for (int i = 0; i < 3; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(tasks->bars[at]->gameObject().activeSelf(), i == task) << "bar " << i << " in task " << task;
            EXPECT_EQ(tasks->tools[at]->activeSelf(), i == task) << "tool " << i << " in task " << task;
            EXPECT_EQ(tasks->destinations[at]->activeSelf(), i == task) << "destination " << i << " in task " << task;
            // Finished looks add up, unlike the rest: in task 2, looks 0 and 1 are shown and look
            // 2 is not.
            EXPECT_EQ(tasks->doneLooks[at]->activeSelf(), i < task) << "done look " << i << " in task " << task;
            // The third task has no zone, so index 2 would run past the end of the list.
            if (at < tasks->zones.size()) {
                EXPECT_EQ(tasks->zones[at]->activeSelf(), i == task) << "zone " << i << " in task " << task;
            }
        }
    }
    // Fills the bar directly instead of driving over the field, then runs a frame in which
    // FarmTasks notices it and moves on.
    void fill(int task) {
        Sliderfilling& b = *tasks->bars[static_cast<std::size_t>(task)];
        b.currentValue = b.MaxValue;
        frames(1);
    }

    FarmingToolControle* hitch = nullptr;
    FarmTasks* tasks = nullptr;
};

TEST_F(FarmTasksTest, TasksFollowEachOtherToTheCompletePanel) {
    expectTask(0);
    EXPECT_EQ(tasks->taskLabel->text, "TASK 1/3: PLOUGH");
    fill(0);
    // currentTask() counts from 0 and the label from 1, so index 1 reads as TASK 2/3.
    EXPECT_EQ(tasks->currentTask(), 1);
    expectTask(1);
    EXPECT_EQ(tasks->taskLabel->text, "TASK 2/3: SOW");
    fill(1);
    expectTask(2);
    EXPECT_FALSE(shown(hud->LevelComplete));
    fill(2);
    EXPECT_TRUE(tasks->allDone());
    // The controls go and the coins arrive as soon as the last bar is full, while the panel
    // follows after a delay.
    EXPECT_FALSE(shown(hud->controls));
    EXPECT_EQ(coins(), 600);
    seconds(2.1);
    EXPECT_TRUE(shown(hud->LevelComplete));
    // The last bar stays full through these frames, so a completion repeated each frame would show
    // as more than 600 coins.
    seconds(5);
    EXPECT_EQ(coins(), 600);  // once
    EXPECT_EQ(pref(GameFlowKeys::BonusMissionComplete), 1);
}

TEST_F(FarmTasksTest, AFinishedTasksHookedToolIsReleasedAndPutAway) {
    GameObject& plough = *tasks->tools[0];
    hitch->gameObject().transform().setPosition({0, 0, 0});  // drives up to the plough
    // The frames let physics report the overlap, which puts the plough in the hitch's reach. The
    // ASSERT stops the test here if it was not found, as there would be nothing to connect.
    frames(2);
    ASSERT_EQ(hitch->toolInHand(), &plough);
    hitch->ConnectingManager();
    ASSERT_NE(plough.parent(), nullptr);
    // Nobody presses release: finishing the task has to unhook the plough itself before putting it
    // away, and hide the hook button.
    fill(0);
    EXPECT_FALSE(FarmingToolControle::hooked(plough));
    EXPECT_FALSE(plough.activeSelf());
    EXPECT_FALSE(hitch->connectbtn->gameObject().activeSelf());
}

TEST_F(FarmTasksTest, AnAlmostFullBarOfFloatStepsCountsAsFull) {
    Sliderfilling& b = *tasks->bars[0];
    // A thousand float additions gather rounding error and end just short of MaxValue, which the
    // ASSERT confirms. Waiting for the exact maximum would leave the task unfinished.
    for (int i = 0; i < 1000; ++i) b.currentValue += dust::ploughProgress;
    ASSERT_LT(b.currentValue, b.MaxValue);
    frames(1);
    EXPECT_EQ(tasks->currentTask(), 1);
}

// The entry and its loader start inactive, so a test can save an unlock value first and then
// switch the entry on to have it read.
class BonusButtonTest : public FlowTest {
protected:
    BonusButtonTest() {
        services();
        GameObject& o = object("Bonus");
        o.setActive(false);
        entry = &o.addComponent<BonusMissionButton>();
        entry->button = o.addComponent<Button>();
        entry->label = make<Text>("Label", &o);
        GameObject& loading = object("Loading");
        loading.setActive(false);
        entry->_sceneLoader = loading.addComponent<SceneLoader>();
    }
    BonusMissionButton* entry = nullptr;
};

TEST_F(BonusButtonTest, TheMissionOpensOnceLevelThreeIsComplete) {
    struct Case {
        int unlockLevel;
        bool open;
    };
    // The unlock value is the highest open level, so 3 means level 3 can be played but is not yet
    // done, and 4 is the first value that opens the mission.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{10, true}}) {
        engine.prefs().setInt(GameFlowKeys::unlockLevel, c.unlockLevel);
        engine.prefs().setInt(GameFlowKeys::Selected_level, 2);
        // Switching the entry on makes it read the saved value again, which is why each case ends
        // by switching it off.
        entry->gameObject().setActive(true);
        EXPECT_EQ(entry->button->interactable, c.open) << c.unlockLevel;
        EXPECT_EQ(entry->label->text, c.open ? entry->unlockedText : entry->lockedText) << c.unlockLevel;
        // Called directly, past the button's interactable flag, so a locked entry has to be
        // refused by the method itself.
        entry->PlayBonusMission();
        EXPECT_EQ(entry->_sceneLoader->gameObject().activeSelf(), c.open) << c.unlockLevel;
        if (c.open) {
            EXPECT_EQ(entry->_sceneLoader->sceneName_s, "FarmMission");
        }
        // Opening the mission must not replace the ship level chosen last.
        EXPECT_EQ(engine.prefs().getInt(GameFlowKeys::Selected_level), 2);
        entry->_sceneLoader->gameObject().setActive(false);
        entry->gameObject().setActive(false);
    }
    frames(1);
    // One click for each of the four cases, the two refused ones included.
    EXPECT_EQ(clicks(), 4);
}

}  // namespace
}  // namespace tw::testing
