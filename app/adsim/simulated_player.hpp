#pragma once
// The player of a simulated session: walks the game's real screens as a new player does and
// leaves the driving to the autopilot. It answers the first-launch consent, types a name,
// opens level selection (sometimes first the coin store from there, where it asks for two
// videos of the first offer, one straight after the other, and closes the store), picks the
// highest unlocked level, starts it from vehicle
// selection, and on the outcome panels goes on to the next level (or tries again after a
// fail), each tap after a short look at the screen. Now and then, drawn from its seed, it
// pauses a level for a few seconds or leaves the app for a while from an outcome panel and
// comes back, as players do; nothing is tapped while a full-screen ad is up. It counts the
// levels it started, completed and failed.
#include <cstdint>
#include <random>
#include <string>

namespace tw {
class Engine;
class GameObject;
class Scene;
}  // namespace tw

namespace tw::adsim {

class SimulatedPlayer {
public:
    SimulatedPlayer(Engine& engine, std::uint64_t seed);

    /// One frame of the player; call it from the engine's input phase. `adUp`: a full-screen
    /// ad covers the screen.
    void step(bool adUp);

    /// Whether the app is in the background now.
    bool away() const { return away_; }
    int levelsStarted() const { return started_; }
    int levelsCompleted() const { return completed_; }
    int levelsFailed() const { return failed_; }

    /// How long the player looks at a screen before tapping, seconds.
    static constexpr double kLook = 2.0;
    /// How long the app stays in the background when the player leaves it, seconds.
    static constexpr double kAwayFor = 30.0;
    /// The chance of leaving the app from an outcome panel, and of pausing a level.
    static constexpr double kLeaveChance = 0.15;
    static constexpr double kPauseChance = 0.2;
    /// The chance of opening the coin store from level selection, and the videos asked for there.
    static constexpr double kStoreChance = 0.3;
    static constexpr int kStoreVideos = 2;

private:
    /// The object at `path` if it is shown (active in the hierarchy), else null.
    GameObject* shown(const std::string& path) const;
    /// Taps `path` once `screen` has been in view for `look` seconds; true when it tapped.
    bool tapAfterLook(const std::string& screen, const std::string& path, double look);
    /// A new scene became the active one.
    void sceneChanged(const std::string& name);
    void playLevel();
    void visitStore();
    double now() const;

    Engine& engine_;
    std::mt19937_64 random_;
    const Scene* scene_ = nullptr;
    std::string screen_;       // the screen being looked at
    double screenSince_ = 0;   // since when
    double quietUntil_ = 0;    // after a tap the player waits for the screen to change
    bool outcomeCounted_ = false;
    bool leaveDrawn_ = false;  // whether this outcome panel's leave was drawn
    bool away_ = false;
    double backAt_ = 0;
    // The pause of the current level: when (seconds of the level), whether it is due, done.
    bool pausePlanned_ = false;
    double pauseAt_ = 0;
    double levelSince_ = 0;
    double resumeAt_ = 0;
    bool paused_ = false;
    // The coin store: whether this level selection's visit was drawn, whether it is due, and
    // the videos asked for so far.
    bool storeDrawn_ = false;
    bool wantStore_ = false;
    int watched_ = 0;
    int started_ = 0, completed_ = 0, failed_ = 0;
};

}  // namespace tw::adsim
