#pragma once
// Levels played through the real gameplay scene: "GamePlay" opened at a level with its
// template, the ship with its controller, the traffic and the HUD. The runs are in-process
// (startSession, the script player on the player's keys and buttons, the frames run here,
// finishSession for the dump), so a test can note the moment of a touch and look at the scene
// around it; the virtual clock and the fixed seed make every run the same.
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "engine/core/errors.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/reachability.hpp"
#include "tests/support/walk_fixture.hpp"

namespace tw::testing {

/// The player's ship of the runs (vehicle 0) and the outcome panels.
inline const std::string kShip = "/LevelSetup/Players/Player0";
inline const std::string kFailedPanel = "/Hud/LevelFailed";
inline const std::string kCompletePanel = "/Hud/LevelComplete";

/// The player's part of the runs: Play on the objective dialog.
inline const std::string kCloseObjective = "wait 0.2\nclick /Hud/ObjectiveDialog/Close\n";
/// Level 1: full ahead up the channel, then brake to a stop across the traffic boat's lane.
inline const std::string kStopInTheTrafficLane = "key Up down\nwait 4.5\nkey Up up\nkey Down down\nwait 1.6\nkey Down up\n";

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
    /// How many times an object tagged `tag` touched this one.
    int count(const std::string& tag) const {
        int n = 0;
        for (const Touch& t : touches) n += t.tag == tag ? 1 : 0;
        return n;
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

class LevelRun : public Walk {
protected:
    /// Sets up a run of "GamePlay" at `level` on a fresh data directory, with `script` played
    /// on the player's keys and buttons (and the autopilot driving beside it when asked); the
    /// scene opens in the first frame. Throws when the run cannot be set up.
    void open(int level, const std::string& script, bool autopilot = false) {
        options_.level = level;
        start(script, autopilot);
    }
    /// The same for the scene `scene` (a bonus mission's), on the preferences `prefs` sets
    /// before the scene opens.
    void openScene(const std::string& scene, const std::string& script, bool autopilot = false,
                   const std::function<void(Preferences&)>& prefs = {}) {
        options_.scene = scene;
        start(script, autopilot, prefs);
    }
    void start(const std::string& script, bool autopilot, const std::function<void(Preferences&)>& prefs = {}) {
        options_.config = config;
        options_.dataDir = dataDir().string();
        options_.dumpState = (dir / "state.json").string();
        std::ostringstream err;
        int code = 0;
        session_ = startSession(options_, true, err, code);
        if (!session_) throw std::runtime_error(err.str());
        reachable(true);  // the analytics events must not depend on the machine's network
        if (prefs) prefs(engine().prefs());
        ScriptError bad{};
        std::optional<Script> parsed = Script::parse(script, &bad);
        if (!parsed) throw std::runtime_error("script line " + std::to_string(bad.line) + ": " + bad.message);
        player_.emplace(engine(), std::move(*parsed), options_.framesPerSecond);
        engine().addInputStage([this] { player_->step(); });
        if (autopilot) {
            autopilot_.emplace(engine());
            engine().addInputStage([this] { autopilot_->step(); });
        }
    }

    Engine& engine() { return *session_->engine; }
    /// Forces the network state of the run (the level runs are reachable unless told).
    void reachable(bool on) {
        engine().service<Reachability>()->force(on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    }
    double now() { return engine().time().time(); }
    void frame() { runVirtualFrame(engine(), 1.0 / options_.framesPerSecond); }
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
    /// Runs frames until the script has played out (at most `seconds` of the virtual clock);
    /// whether it did, without failing.
    bool playScript(double seconds) {
        for (long n = std::lround(seconds * options_.framesPerSecond); n > 0 && !player_->finished(); --n) frame();
        return player_->finished() && !player_->failure();
    }

    GameObject& at(const std::string& path) { return require(engine().findByPath(path), path); }
    bool shownNow(const std::string& path) { return at(path).activeInHierarchy(); }

    /// Ends the run and returns its state dump.
    nlohmann::json finish() {
        std::ostringstream err;
        EXPECT_EQ(finishSession(*session_, &*player_, options_, err), 0) << err.str();
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }

    /// Ends the session after `finish` (its services write their last files).
    void endRun() {
        session_.reset();
        player_.reset();
        autopilot_.reset();
    }

    /// The dump's analytics events named `event` for `level`, sent with mode 0 and environment 0.
    static int events(const nlohmann::json& dump, const std::string& event, int level) {
        int n = 0;
        for (const auto& e : dump["analytics"])
            n += (e.value("event", "") == event && e.value("mode", -1) == 0 && e.value("environment", -1) == 0 && e.value("level", -1) == level) ? 1 : 0;
        return n;
    }
    static bool noCoins(const nlohmann::json& dump) {
        const nlohmann::json coins = pref(dump, "Coins");
        return coins.is_null() || coins == 0;
    }
    /// How many error lines of the dump's log contain `text`.
    static int errorsWith(const nlohmann::json& dump, const std::string& text) {
        int n = 0;
        for (const auto& l : dump["log"]) n += (l["level"] == "error" && l["message"].get<std::string>().find(text) != std::string::npos) ? 1 : 0;
        return n;
    }

private:
    RunOptions options_;
    std::unique_ptr<Session> session_;
    std::optional<ScriptPlayer> player_;
    std::optional<Autopilot> autopilot_;
};

}  // namespace tw::testing
