// Levels failed through the real gameplay scene: "GamePlay" opened at a level with its template,
// the ship with its controller and obstacle damage, the traffic boats and the buoys, and the real
// "GameOver" scene after a danger contact. The runs are in-process (startSession, the script
// player on the player's keys, the frames run here, finishSession for the dump), so a test can
// note the moment of a touch and look at the scene around it; the virtual clock and the fixed
// seed make every run the same.
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/errors.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/level/level_fail.hpp"
#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

const std::string kShip = "/LevelSetup/Players/Player0";
const std::string kFailedPanel = "/Hud/LevelFailed";

// The player's part of the runs.
const std::string kCloseObjective = "wait 0.2\nclick /Hud/ObjectiveDialog/Close\n";
// Level 1: full ahead up the channel, then brake to a stop across the traffic boat's lane.
const std::string kStopInTheTrafficLane = "key Up down\nwait 4.5\nkey Up up\nkey Down down\nwait 1.6\nkey Down up\n";

/// Notes every touch of its object, trigger entries and contacts, with the game time and the
/// other object's tag.
class TouchLog : public Component {
    TW_COMPONENT(TouchLog, Component)
public:
    struct Touch {
        double time;
        std::string tag;
    };
    std::vector<Touch> touches;

    /// When an object tagged `tag` first touched this one; empty before that.
    std::optional<double> first(const std::string& tag) const {
        for (const Touch& t : touches)
            if (t.tag == tag) return t.time;
        return std::nullopt;
    }

    static void describe(TypeBuilder<TouchLog>&) {}

protected:
    void onTriggerEnter(Collider& other) override { note(other.gameObject()); }
    void onCollisionEnter(const Collision& contact) override {
        if (contact.gameObject != nullptr) note(*contact.gameObject);
    }

private:
    void note(const GameObject& o) { touches.push_back({engine().time().time(), o.tag()}); }
};

class LevelFailWalk : public Walk {
protected:
    /// Sets up a run of "GamePlay" at `level` on a fresh data directory, with `script` played
    /// on the player's keys and buttons; the scene opens in the first frame. Throws when the
    /// run cannot be set up.
    void open(int level, const std::string& script) {
        options_.level = level;
        options_.dataDir = (dir / "data").string();
        options_.dumpState = (dir / "state.json").string();
        std::ostringstream err;
        int code = 0;
        session_ = startSession(options_, true, err, code);
        if (!session_) throw std::runtime_error(err.str());
        ScriptError bad{};
        std::optional<Script> parsed = Script::parse(script, &bad);
        if (!parsed) throw std::runtime_error("script line " + std::to_string(bad.line) + ": " + bad.message);
        player_.emplace(engine(), std::move(*parsed), options_.framesPerSecond);
        engine().addInputStage([this] { player_->step(); });
    }

    Engine& engine() { return *session_->engine; }
    double now() { return engine().time().time(); }
    void frame() { engine().runFrame(1.0 / options_.framesPerSecond); }
    void play(double seconds) {
        for (long n = std::lround(seconds * options_.framesPerSecond); n > 0; --n) frame();
    }
    /// Runs frames until `done` holds, at most `seconds` of game time; whether it came to hold.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (!done()) {
            if (now() >= end) return false;
            frame();
        }
        return true;
    }
    /// Runs frames until the game clock reaches `time`.
    void playTo(double time) {
        while (now() < time) frame();
    }

    GameObject& at(const std::string& path) { return require(engine().findByPath(path), path); }

    /// Ends the run and returns its state dump.
    nlohmann::json finish() {
        std::ostringstream err;
        EXPECT_EQ(finishSession(*session_, &*player_, options_, err), 0) << err.str();
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }

    /// The dump's analytics events named `event` for `level`, sent with mode 0 and environment 0.
    static int events(const nlohmann::json& dump, const std::string& event, int level) {
        int n = 0;
        for (const auto& e : dump["analytics"]) n += (e["event"] == event && e["mode"] == 0 && e["environment"] == 0 && e["level"] == level) ? 1 : 0;
        return n;
    }
    static bool noCoins(const nlohmann::json& dump) {
        const nlohmann::json coins = pref(dump, "Coins");
        return coins.is_null() || coins == 0;
    }

private:
    RunOptions options_;
    std::unique_ptr<Session> session_;
    std::optional<ScriptPlayer> player_;
};

TEST_F(LevelFailWalk, TouchingTrafficFailsTheLevelTwoSecondsLater) {
    open(1, kCloseObjective + kStopInTheTrafficLane);
    frame();
    auto& boat = at("/Level1/TrafficBoat1").addComponent<TouchLog>();
    ASSERT_TRUE(playUntil([&] { return boat.first("Player").has_value(); }, 25.0)) << "the traffic boat never touched the ship";
    const double touched = *boat.first("Player");

    playTo(touched + 1.9);
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    playTo(touched + 2.1);
    EXPECT_TRUE(at(kFailedPanel).activeSelf());

    const auto d = finish();
    EXPECT_EQ(d["activeScene"], "GamePlay");
    EXPECT_FALSE(shown(d, "/Hud/ControlsCanvas"));
    EXPECT_FALSE(shown(d, "/Hud/LevelComplete"));
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(plays(d, "blast"), 0);
    EXPECT_EQ(events(d, "LevelFailEvent", 1), 1);
    EXPECT_EQ(events(d, "LevelCompleteEvent", 1), 0);
    EXPECT_TRUE(noCoins(d)) << pref(d, "Coins");
}

// The ship is run into level 2's first buoy and its right wall by its rigid body: rams by the
// keys glance off and touch the wall and the buoy several times each, so the count of contacts
// per ram would not be the test's to choose.
TEST_F(LevelFailWalk, SixthContactAfterFiveObstacleHitsFailsTheLevel) {
    open(2, kCloseObjective);
    play(0.5);
    GameObject& ship = at(kShip);
    const LevelFail& damage = require(ship.getComponent<LevelFail>(), "LevelFail");
    Rigidbody& body = require(ship.getComponent<Rigidbody>(), "Rigidbody");
    auto& contacts = ship.addComponent<TouchLog>();
    GameObject& fire = at(kShip + "/Fire");
    // From `from`, bow first along `heading` at 4 units per second, until the next contact.
    auto ram = [&](glm::vec3 from, glm::vec3 heading) {
        const std::size_t before = contacts.touches.size();
        ship.transform().setPosition(from);
        ship.transform().lookAt(from + heading);
        body.setAngularVelocity(glm::vec3(0.0f));
        body.setVelocity(heading * 4.0f);
        const bool hit = playUntil([&] { return contacts.touches.size() > before; }, 3.0);
        frame();
        return hit;
    };
    const glm::vec3 buoy = at("/Level2/Buoy1").transform().position();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(ram(buoy - glm::vec3(0, 0, 8), {0, 0, 1}));
        EXPECT_EQ(damage.powerLeft(), 5 - n);
    }
    EXPECT_EQ(contacts.touches.size(), 5u);
    for (const auto& t : contacts.touches) EXPECT_EQ(t.tag, "Obstacle");
    play(2.5);
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    EXPECT_TRUE(at("/Hud/ControlsCanvas").activeSelf());
    EXPECT_FALSE(fire.activeSelf());

    const glm::vec3 wall = at("/Level2/WallRight").transform().position();
    ASSERT_TRUE(ram({wall.x - 8, 0, 60}, {1, 0, 0}));
    const double hit = contacts.touches.back().time;
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(at(kFailedPanel).activeSelf());
    playTo(hit + 2.1);
    EXPECT_TRUE(at(kFailedPanel).activeSelf());

    const auto d = finish();
    EXPECT_TRUE(logged(d, "less power  0"));
    EXPECT_TRUE(logged(d, "powerEnding"));
    EXPECT_TRUE(shown(d, kShip + "/Fire"));
    EXPECT_EQ(plays(d, "blast"), 1);
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(events(d, "LevelFailEvent", 2), 1);
    EXPECT_TRUE(noCoins(d)) << pref(d, "Coins");
}

TEST_F(LevelFailWalk, DangerContactOpensGameOverWithoutTheLoadingScreen) {
    open(3, kCloseObjective + "key Up down\n");
    frame();
    // No level places a "danger" object: a rock is put in the channel ahead of the ship.
    GameObject& rock = engine().createObject("Rocks");
    rock.setTag("danger");
    rock.transform().setPosition({0, 0, 20});
    rock.addComponent<BoxCollider>().size = {6, 4, 2};
    const Ref<TouchLog> contacts(at(kShip).addComponent<TouchLog>());
    std::vector<std::string> opened;
    engine().onSceneChanged([&](Scene& s) { opened.push_back(s.name()); });

    std::optional<double> hit;
    bool loadingShown = false;
    const bool gameOver = playUntil(
        [&] {
            if (contacts && !hit) hit = contacts->first("danger");
            if (const GameObject* loading = engine().findByPath("/Hud/Loading")) loadingShown = loadingShown || loading->activeInHierarchy();
            return engine().activeScene()->name() == "GameOver";
        },
        10.0);
    ASSERT_TRUE(hit) << "the ship never touched the rock";
    ASSERT_TRUE(gameOver);
    // The loading screen would hold the old scene for 5 s at least.
    EXPECT_LT(now() - *hit, 0.5);
    EXPECT_FALSE(loadingShown);
    EXPECT_EQ(opened, std::vector<std::string>{"GameOver"});

    const auto d = finish();
    EXPECT_EQ(d["scenes"], (nlohmann::json{"GameOver", "DontDestroyOnLoad"}));
    EXPECT_TRUE(shown(d, "/Canvas/Home"));
    EXPECT_EQ(pref(d, "GameOver"), "Crashed");
    EXPECT_EQ(pref(d, "Earning"), 0);
    EXPECT_EQ(plays(d, "level_fail"), 0);
    EXPECT_EQ(events(d, "LevelFailEvent", 3), 0);
}

}  // namespace
}  // namespace tw::testing
