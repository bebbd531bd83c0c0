/*
 * Decides, once a frame, what to tap from whichever screen is shown. step() checks the screens in
 * a fixed order and returns at the first that matches, so a frame makes at most one tap; levels
 * and the store have handlers of their own. The taps go through tapAfterLook, which keeps one look
 * timer for the screen in view. Choices left to chance come from one generator and are drawn once,
 * guarded by flags that sceneChanged clears.
 */
#include "app/adsim/simulated_player.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

namespace tw::adsim {
namespace {

const std::string kConsentYes = "/ConsentCanvas/ConsentPanel/Yes";
const std::string kConsentForm = "/ConsentForm/Panel/Consent";
const std::string kMainMenu = "/MenuScreens/Canvas/MainMenu";
// Must stay below kMainMenu: strings in one file are built in the order they are defined.
const std::string kNameDialog = kMainMenu + "/NameDialog";
const std::string kMenuButtons = kMainMenu + "/Buttons";
const std::string kLevelSelection = "/MenuScreens/Canvas/LevelSelection";
const std::string kStore = "/MenuScreens/Canvas/WatchVideoStore/StoreInnerPanel";
const std::string kVehiclePlay = "/Canvas/Play";
const std::string kGameOverHome = "/Canvas/Home";
const std::string kRateUs = "/Hud/RateUs";
const std::string kComplete = "/Hud/LevelComplete";
const std::string kFailed = "/Hud/LevelFailed";
const std::string kObjective = "/Hud/ObjectiveDialog";
const std::string kPauseButton = "/Hud/ControlsCanvas/Pause";
const std::string kPauseDialog = "/Hud/PauseDialog";
constexpr int kLevels = 10;
// A tap leaves the player waiting this long for the screen to answer.
constexpr double kAfterTap = 0.5;
// How long into a level a planned pause comes, and how long it lasts, seconds.
constexpr double kPauseEarliest = 10.0, kPauseLatest = 40.0, kPauseFor = 4.0;

bool isLevelScene(const std::string& name) { return name == "GamePlay" || name == "FarmMission"; }

}  // namespace

SimulatedPlayer::SimulatedPlayer(Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

// Real time, because looks and waits have to run on while game time stands still.
double SimulatedPlayer::now() const { return engine_.time().realTime(); }

GameObject* SimulatedPlayer::shown(const std::string& path) const {
    GameObject* o = engine_.findByPath(path);
    return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

bool SimulatedPlayer::tapAfterLook(const std::string& screen, const std::string& path, double look) {
    // A new label restarts the look. With a look of 2 s, a screen first seen at 10.0 is tapped at
    // 12.0 at the earliest.
    if (screen_ != screen) {
        screen_ = screen;
        screenSince_ = now();
    }
    if (now() < screenSince_ + look || now() < quietUntil_) return false;
    GameObject* target = shown(path);
    if (target == nullptr) return false;
    pointerTap(*target);
    quietUntil_ = now() + kAfterTap;
    // Makes the next call start a fresh look even on the same screen, so kAfterTap matters only
    // for looks shorter than itself, such as the 0.0 used for pausing.
    screen_.clear();
    return true;
}

void SimulatedPlayer::sceneChanged(const std::string& name) {
    screen_.clear();
    outcomeCounted_ = false;
    leaveDrawn_ = false;
    paused_ = false;
    pausePlanned_ = false;
    storeDrawn_ = false;
    if (!isLevelScene(name)) return;
    ++started_;
    levelSince_ = now();
    std::uniform_real_distribution<double> share(0.0, 1.0);
    pausePlanned_ = share(random_) < kPauseChance;
    // Drawn even when no pause is planned, so a level start takes two draws either way. A share of
    // 0.5 gives 10 + 0.5 * 30 = 25 s.
    pauseAt_ = kPauseEarliest + share(random_) * (kPauseLatest - kPauseEarliest);
}

void SimulatedPlayer::step(bool adUp) {
    if (away_) {
        if (now() >= backAt_) {
            away_ = false;
            engine_.setApplicationPaused(false);
        }
        return;
    }
    const Scene* scene = engine_.activeScene();
    // Follows scene changes even under an ad, so that a level start is still counted.
    if (scene != scene_) {
        scene_ = scene;
        if (scene != nullptr) sceneChanged(scene->name());
    }
    if (adUp || scene == nullptr) return;
    // The first launch's consent comes over the start-up's loading screen.
    if (shown(kConsentYes)) {
        tapAfterLook("consent", kConsentYes, kLook);
        return;
    }
    if (shown(kConsentForm)) {
        tapAfterLook("consent form", kConsentForm, kLook);
        return;
    }
    // Nothing to tap while a loading screen is up.
    if (engine_.findObjectOfType<SceneLoader>() != nullptr) return;
    const std::string& name = scene->name();

    if (isLevelScene(name)) {
        playLevel();
        return;
    }
    if (shown(kStore)) {
        visitStore();
        return;
    }
    if (shown(kLevelSelection)) {
        if (!storeDrawn_) {
            // Drawn once per scene: at 60 frames a second, a fresh draw each frame would turn a
            // 0.3 chance into near certainty.
            storeDrawn_ = true;
            wantStore_ = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < kStoreChance;
            watched_ = 0;
        }
        if (wantStore_) {
            if (tapAfterLook("levels", kLevelSelection + "/GetCoins", kLook)) wantStore_ = false;
            return;
        }
        // The saved level is held within 1 to 10, so a saved 11 leads to Level10.
        const int level = std::clamp(engine_.prefs().getInt(GameFlowKeys::unlockLevel, 1), 1, kLevels);
        tapAfterLook("levels", kLevelSelection + "/Level" + std::to_string(level), kLook);
        return;
    }
    if (shown(kMenuButtons)) {
        tapAfterLook("menu", kMenuButtons + "/Play", kLook);
        return;
    }
    // The name dialog stays in place once answered, behind the menu's buttons.
    if (shown(kNameDialog)) {
        // The name is typed as the dialog comes up, and confirmed after the look.
        if (screen_ != "name")
            if (GameObject* input = engine_.findByPath(kNameDialog + "/Input"))
                if (InputField* field = input->getComponent<InputField>()) field->setText("Player");
        tapAfterLook("name", kNameDialog + "/Confirm", kLook);
        return;
    }
    if (name == "VehicleSelect") {
        tapAfterLook("vehicles", kVehiclePlay, kLook);
        return;
    }
    if (name == "GameOver") tapAfterLook("game over", kGameOverHome, kLook);
}

void SimulatedPlayer::visitStore() {
    if (shown(kStore + "/ErrorPanel")) {
        tapAfterLook("store error", kStore + "/ErrorPanel/Ok", kLook);
        return;
    }
    if (watched_ < kStoreVideos) {
        // Counts taps on the offer, not videos watched to the end; an error panel in between is
        // answered first and leaves the count as it is.
        if (tapAfterLook("store", kStore + "/Offer0/Watch", kLook)) ++watched_;
        return;
    }
    tapAfterLook("store", kStore + "/Close", kLook);
}

void SimulatedPlayer::playLevel() {
    if (shown(kRateUs)) {
        tapAfterLook("rate us", kRateUs + "/Later", kLook);
        return;
    }
    const bool complete = shown(kComplete) != nullptr;
    if (complete || shown(kFailed) != nullptr) {
        // The panel stays up for many frames; the flag holds the count to one per scene.
        if (!outcomeCounted_) {
            outcomeCounted_ = true;
            ++(complete ? completed_ : failed_);
        }
        if (!leaveDrawn_) {
            leaveDrawn_ = true;
            if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) < kLeaveChance) {
                away_ = true;
                backAt_ = now() + kAwayFor;
                // step() undoes this once backAt_ has passed, and does nothing else until then.
                engine_.setApplicationPaused(true);
                return;
            }
        }
        // On to the next level, or once more after a fail.
        tapAfterLook(complete ? "complete" : "failed", complete ? kComplete + "/Next" : kFailed + "/Restart", kLook);
        return;
    }
    if (paused_) {
        if (now() >= resumeAt_ && tapAfterLook("paused", kPauseDialog + "/Resume", 0.0)) paused_ = false;
        return;
    }
    // A pause that falls due under the objective dialog waits until it has gone. Clearing
    // pausePlanned_ allows one pause per level scene.
    if (pausePlanned_ && !shown(kObjective) && now() >= levelSince_ + pauseAt_ && shown(kPauseButton)) {
        if (tapAfterLook("playing", kPauseButton, 0.0)) {
            pausePlanned_ = false;
            paused_ = true;
            resumeAt_ = now() + kPauseFor;
        }
    }
}

}  // namespace tw::adsim
