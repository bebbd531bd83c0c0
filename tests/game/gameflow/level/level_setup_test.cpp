// Level set-up when the gameplay scene opens: environment, rain, ambience and sky by level,
// the level's content, the chosen ship and vehicle at the start point; the objects that the
// set-up helpers switch on and off; and the typewriter intro that releases the controls.
#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/level/auto_type.hpp"
#include "game/gameflow/level/destroy_objects.hpp"
#include "game/gameflow/level/levelcontroller.hpp"
#include "game/gameflow/level/levelloader.hpp"
#include "game/gameflow/level/on_off_manager.hpp"
#include "tests/game/gameflow/level/gameplay_fixture.hpp"

namespace tw::testing {
namespace {

/// Stands in for the sky settings of level 1: counts how often they are applied.
class SkyProbe : public Component {
    TW_COMPONENT(SkyProbe, Component)
public:
    int applied = 0;
    void Apply() { ++applied; }
    // Registers Apply by name. The probe is handed to the loader as a skybox entry, so each time
    // the sky is applied, `applied` goes up by one.
    static void describe(TypeBuilder<SkyProbe>& t) { t.op("Apply", &SkyProbe::Apply); }
};

// The pointers below stay null until open() has run, so a test must call open() before it reads
// any of them.
class LevelSetupTest : public GameplayTest {
protected:
    LevelSetupTest() {
        // The builders are empty, so an instantiated template leaves nothing but its named object,
        // which is what built() looks for.
        for (const char* name : {"Jungle", "City"}) engine.templates().add({name, [](GameObject&) {}});
        for (int n = 1; n <= 10; ++n) engine.templates().add({"Level" + std::to_string(n), [](GameObject&) {}});
    }

    /// Opens a gameplay scene at `level` with vehicle `vehicle`, HUD and set-up in one batch
    /// (the set-up is created first, so only the execution order puts the HUD ahead of it).
    void open(int level, int vehicle) {
        // Both choices must be stored before the scene loads, because the set-up is given the
        // level and the vehicle through these preferences alone.
        engine.prefs().setInt(GameFlowKeys::Selected_level, level);
        engine.prefs().setInt("SelectedVehicleNum", vehicle);
        // The builder captures the fixture and fills its pointers while the scene is being
        // created.
        engine.scenes().add("GamePlay", [this](Scene& s) {
            GameObject& setup = s.createObject("LevelSetup");
            loader = &setup.addComponent<levelloader>();
            controller = &setup.addComponent<levelcontroller>();
            loader->jungle = TemplateRef("Jungle");
            loader->City = TemplateRef("City");
            // Level numbers start at 1 and the list at 0, so level 10 is element 9.
            for (int n = 1; n <= 10; ++n) loader->levelsArray.emplace_back("Level" + std::to_string(n));
            // Makes an object that starts switched off, so a later shown() proves that the set-up
            // switched it on.
            auto hidden = [&s](const std::string& name, GameObject* parent = nullptr) -> GameObject& {
                GameObject& o = s.createObject(name, parent);
                o.setActive(false);
                return o;
            };
            loader->rain = hidden("Rain");
            loader->BirdVoices = hidden("BirdVoices");
            loader->NightBirds = hidden("NightBirds");
            loader->shipControls = hidden("ShipControls");
            sky = &s.createObject("Sky").addComponent<SkyProbe>();
            // The list holds this one sky, which the table below expects to be applied at level 1
            // and at no other listed level.
            loader->skybox.emplace_back(*sky);
            GameObject& ships = s.createObject("Ships");
            GameObject& players = s.createObject("Players");
            // Ships and player vehicles both run from 0 to 2, so one vehicle number picks the
            // matching entry from each list.
            for (int n = 0; n < 3; ++n) {
                loader->ships.emplace_back(hidden("Ship" + std::to_string(n), &ships));
                playerVehicles.push_back(&hidden("Player" + std::to_string(n), &players));
            }
            GameObject& start = s.createObject("StartPoint");
            start.transform().setPosition({12, 0, -40});
            // A quarter turn about the vertical, like the position off the origin, lets a test
            // tell a placed vehicle from one left where it was created.
            start.transform().setRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
            controller->playerPosition = start;

            GameObject& root = s.createObject("Hud");
            hud = &root.addComponent<Gameplayhud>();
            for (const char* name : {"ControlsCanvas", "ObjectiveDialog"}) {
                GameObject& o = s.createObject(name, &root);
                if (std::string(name) == "ControlsCanvas") hud->ControlsCanvas = o;
                else hud->Objectivedialog = o;
            }
            GameObject& objective = s.createObject("Objective", &root);
            hud->Objective = objective.addComponent<Text>();
            GameObject& time = s.createObject("Time", &root);
            hud->Timer = time.addComponent<Text>();
            // Keeps the order of playerVehicles, so hud->player[2] is the same object as
            // playerVehicles[2].
            for (GameObject* p : playerVehicles) hud->player.emplace_back(*p);
        });
        engine.loadScene("GamePlay");
        frames(2);
    }
    bool built(const char* name) const { return engine.findByPath(std::string("/") + name) != nullptr; }

    levelloader* loader = nullptr;
    levelcontroller* controller = nullptr;
    SkyProbe* sky = nullptr;
    std::vector<GameObject*> playerVehicles;
};

// One row of expectations. dayBirds covers two objects: true means BirdVoices on and NightBirds
// off, false means the reverse.
struct LevelLook {
    int level;
    const char* environment;
    bool rain;
    bool dayBirds;
    bool skyApplied;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelLook. A failing row is then reported by its level.
void PrintTo(const LevelLook& l, std::ostream* os) { *os << "level " << l.level; }

class LevelLookTest : public LevelSetupTest, public ::testing::WithParamInterface<LevelLook> {};

TEST_P(LevelLookTest, EnvironmentWeatherAmbienceAndSkyFollowTheLevel) {
    const LevelLook l = GetParam();
    open(l.level, 0);
    EXPECT_TRUE(built(l.environment));
    // Checks the environment that was not chosen, so a set-up that built both would fail.
    EXPECT_FALSE(built(std::string(l.environment) == "City" ? "Jungle" : "City"));
    EXPECT_TRUE(built(("Level" + std::to_string(l.level)).c_str()));
    EXPECT_EQ(shown(loader->rain), l.rain);
    EXPECT_EQ(shown(loader->BirdVoices), l.dayBirds);
    EXPECT_EQ(shown(loader->NightBirds), !l.dayBirds);
    // Compares a count rather than a flag, so applying the sky twice at level 1 would fail too.
    EXPECT_EQ(sky->applied, l.skyApplied ? 1 : 0);
    EXPECT_TRUE(shown(loader->shipControls));
    EXPECT_TRUE(logged(LogLevel::Info, "Selected level" + std::to_string(l.level)));
}

// Rain is not tied to the environment: City is wet at 2, 4 and 6 but dry at 8 and 10, while Jungle
// is wet at 7 only. Bird sounds do follow it, by day in the Jungle rows and by night in the City
// rows.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLookTest,
                         ::testing::Values(LevelLook{1, "Jungle", false, true, true}, LevelLook{2, "City", true, false, false},
                                           LevelLook{3, "Jungle", false, true, false}, LevelLook{4, "City", true, false, false},
                                           LevelLook{6, "City", true, false, false}, LevelLook{7, "Jungle", true, true, false},
                                           LevelLook{8, "City", false, false, false}, LevelLook{9, "Jungle", false, true, false},
                                           LevelLook{10, "City", false, false, false}));

TEST_F(LevelSetupTest, TheChosenVehicleStandsAtTheStartPoint) {
    // Takes the last entry of both lists: level 10 is element 9 of the levels, and vehicle 2 is
    // the third ship.
    open(10, 2);
    EXPECT_TRUE(built("City"));
    EXPECT_TRUE(built("Level10"));
    EXPECT_TRUE(shown(loader->ships[2]));
    EXPECT_FALSE(shown(loader->ships[0]));
    GameObject& vehicle = *playerVehicles[2];
    EXPECT_TRUE(vehicle.activeSelf());
    EXPECT_FALSE(playerVehicles[1]->activeSelf());
    EXPECT_NEAR(glm::distance(vehicle.transform().position(), glm::vec3(12, 0, -40)), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(vehicle.transform().rotation(), glm::quat(glm::radians(glm::vec3(0, 90, 0))))), 1.0f, 1e-4f);
}

TEST_F(LevelSetupTest, AVehicleBeyondTheListsIsASceneError) {
    // Both lists hold three entries, so index 7 misses in each. Each miss is logged, and the
    // level's content is still built.
    open(3, 7);
    EXPECT_TRUE(logged(LogLevel::Error, "ships has no element 7"));
    EXPECT_TRUE(logged(LogLevel::Error, "player has no element 7"));
    EXPECT_TRUE(built("Level3"));
}

TEST_F(GameplayTest, DestroyObjectsShowsItsFirstGroupForFourSeconds) {
    // The root stays inactive until its fields are filled, so switching it on is what starts the
    // swap with everything in place.
    GameObject& root = panel("Swap", false);
    auto& swap = root.addComponent<DestroyObjects>();
    GameObject& truck = panel("Truck", true);
    // Each of the three objects starts in the opposite state to the one expected after the first
    // frame, so every check proves a real switch.
    GameObject& first = panel("Barrier", false);
    GameObject& second = panel("OpenRoad", true);
    swap.TrukOffable = truck;
    swap.objects_to_destroy.emplace_back(first);
    swap.Showable.emplace_back(second);
    root.setActive(true);
    frames(1);
    EXPECT_FALSE(truck.activeSelf());
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    // The two waits bracket the four seconds: the first group is still shown just after 3.9 s and
    // is gone by about 4.1 s, when the second takes its place.
    seconds(3.9);
    EXPECT_TRUE(first.activeSelf());
    seconds(0.2);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(GameplayTest, OnOffManagerEndsTheObjectiveFreezeAndDrivesTheJointParticle) {
    // The objective dialog is not closed in this test, so the time scale of 1 checked below comes
    // from activating the manager.
    openHud(1);
    GameObject& root = panel("Joints", false);
    auto& joints = root.addComponent<OnOffManager>();
    joints.JointPointPartical = panel("Spark", true);
    root.setActive(true);
    frames(1);
    EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
    EXPECT_EQ(joints.levelno, 0);
    // The first pair of calls hides and shows the particle. The second pair sets and clears
    // IsRotating, as for a button held and released.
    joints.animateButton();
    EXPECT_FALSE(shown(joints.JointPointPartical));
    joints.UNanimateButton();
    EXPECT_TRUE(shown(joints.JointPointPartical));
    joints.AnimateButtonFunction();
    EXPECT_TRUE(joints.IsRotating);
    joints.AnimationButtonUp();
    EXPECT_FALSE(joints.IsRotating);
}

TEST_F(GameplayTest, IntroTypesAfterTheObjectiveAndThenReleasesTheControls) {
    Gameplayhud& h = openHud(1);
    GameObject& intro = object("Intro");
    GameObject& line = panel("Line", false, &intro);
    // The text is both source and display: it is emptied when the intro starts, then typed back
    // one character at a time.
    line.addComponent<Text>().text = "Go!";
    line.addComponent<AudioSource>().playOnAwake = false;
    auto& typing = line.addComponent<AutoType>();
    typing.sound = "click";
    // Nothing links these objects to AutoType, so their names are the only tie and must match
    // exactly. They start disabled or scaled to zero so that the release can be seen.
    object("Up");
    object("Down");
    for (const char* name : {"Joystick", "MobileJoystick"}) object(name).addComponent<Image>().setEnabled(false);
    object("MiniMapCircle").transform().setLocalScale({0, 0, 0});
    for (const char* name : {"Pause", "Help"}) object(name).addComponent<Button>().setEnabled(false);
    line.setActive(true);
    seconds(10);  // under the objective dialog the intro hardly moves
    EXPECT_EQ(line.getComponent<Text>()->text, "");

    h.CloseObjectiveDialog();
    // The line is still empty after 2.4 s because typing waits first. Three characters at two
    // frames each need about 6 of the 12 frames that follow, which leaves room for the rest of the
    // wait.
    seconds(2.4);
    EXPECT_EQ(line.getComponent<Text>()->text, "");
    frames(12);  // about two frames per character
    EXPECT_EQ(line.getComponent<Text>()->text, "Go!");
    EXPECT_TRUE(engine.find("Joystick")->getComponent<Image>()->enabled());
    EXPECT_TRUE(engine.find("Help")->getComponent<Button>()->enabled());
    EXPECT_EQ(engine.find("MiniMapCircle")->transform().localScale(), glm::vec3(1, 1, 1));
    // The slide runs from the closing of the dialog: 2.4 s and 1.5 s make 3.9 s, and the 12 frames
    // between them carry it past 4 s.
    seconds(1.5);  // the slide takes 4 s of game time
    EXPECT_NEAR(intro.transform().localPosition().y, -70.0f, 1e-3f);
    EXPECT_EQ(requests("playOneShot").size(), 3u);  // one per character
}

}  // namespace
}  // namespace tw::testing
