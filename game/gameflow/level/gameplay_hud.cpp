/*
 * Drives a level from its objective dialog to its outcome panel. Creation picks the level number,
 * from the saved value or a live mission, and everything after it uses that number for texts,
 * times and events. The ways to end a level meet in claimOutcome, whose two flags let one caller
 * through; the winner may then start a delayed sequence that shows the panel and saves progress.
 * Button handlers set the time scale and swap canvases, and scene changes go through the shared
 * loading screen.
 */
#include "game/gameflow/level/gameplay_hud.hpp"

#include <array>
#include <cstdio>

#include "engine/loop/engine.hpp"
#include "engine/platform/link_opener.hpp"
#include "game/analytics/game_analytics_controller.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/base/service_lookup.hpp"
#include "game/gameflow/level/gameplay_sound.hpp"
#include "game/gameflow/level/level_mission.hpp"
#include "kits/carcontroller/car_controller.hpp"

namespace {

// Indexed by level minus one, like the objectives below: level 1 reads entry 0 and level 10 reads
// entry 9. Both tables must keep ten entries in level order, matching the range in
// isPlayableLevel.
constexpr std::array<int, 10> kLevelTimes = {Constant::timeLevel1, Constant::timeLevel2, Constant::timeLevel3,
                                             Constant::timeLevel4, Constant::timeLevel5, Constant::timeLevel6,
                                             Constant::timeLevel7, Constant::timeLevel8, Constant::timeLevel9,
                                             Constant::timeLevel10};
constexpr std::array<const char*, 10> kObjectives = {
    Constant::PickObjective1, Constant::PickObjective2, Constant::PickObjective3, Constant::PickObjective4,
    Constant::PickObjective5, Constant::PickObjective6, Constant::PickObjective7, Constant::PickObjective8,
    Constant::PickObjective9, Constant::PickObjective10};

constexpr double kObjectiveTimeScale = 0.00001;
// Game seconds between the claimed outcome and its panel. The wait follows the time scale, so
// pausing in between holds it back.
constexpr double kOutcomeDelay = 2.0;
constexpr int kShipHornSound = 11;

// Guards the two tables above: a saved level of 0 or 11 would otherwise index outside them.
bool isPlayableLevel(int level) { return level >= 1 && level <= 10; }

/// The scene's bonus mission, null in the ship levels.
LevelMission* mission(const tw::Engine& engine) { return liveService<LevelMission>(engine); }

/// The run's analytics controller, which the level events go to (mode 0, environment 0).
GameAnalyticsController& analytics() { return tw::require(GameAnalyticsController::Instance(), "GameAnalyticsController instance"); }

}  // namespace

// The order matters: the level number must be settled before ShowObjective picks the text and time
// from it, and before the start event reports it.
void Gameplayhud::awake() {
    auto& prefs = engine().prefs();
    selectedLevel = prefs.getInt(GameFlowKeys::Selected_level, 1);
    unlockedLevel = prefs.getInt(GameFlowKeys::unlockLevel, 1);
    // A live mission overrides the saved level for this run only; the saved value is left
    // untouched.
    if (const LevelMission* m = mission(engine())) selectedLevel = m->levelNumber();
    engine().time().setTimeScale(1.0);
    // The controls stay hidden until CloseObjectiveDialog shows them.
    ControlsCanvas->setActive(false);
    ShowObjective();
    analytics().LevelStartEvent(0, 0, selectedLevel);
}

// Leaves the time and label as they are for a level outside 1 to 10.
void Gameplayhud::setTimer() {
    if (!isPlayableLevel(selectedLevel)) return;
    timeValue = kLevelTimes[static_cast<std::size_t>(selectedLevel - 1)];
    Timer->text = std::to_string(timeValue);
}

void Gameplayhud::ShowObjective() {
    // The mission supplies its own allowance, so this branch fills the time and label itself
    // instead of calling setTimer, which reads the ship levels' table.
    if (const LevelMission* m = mission(engine())) {
        Objectivedialog->setActive(true);
        Objective->text = m->objectiveText();
        timeValue = m->timeAllowance();
        Timer->text = std::to_string(timeValue);
    } else if (isPlayableLevel(selectedLevel)) {
        Objectivedialog->setActive(true);
        Objective->text = kObjectives[static_cast<std::size_t>(selectedLevel - 1)];
        setTimer();
    }
    // Overrides the scale of 1 that awake has just set; CloseObjectiveDialog brings it back to 1.
    engine().time().setTimeScale(kObjectiveTimeScale);
}

void Gameplayhud::CloseObjectiveDialog() {
    playGameplaySound(0);
    engine().time().setTimeScale(1.0);
    Objectivedialog->setActive(false);
    ControlsCanvas->setActive(true);
}

// Works from its argument and leaves the timeValue field alone. For 125 seconds, minutes is 2 and
// the remainder 125 - 120 = 5, padded to two digits, giving "2:05".
void Gameplayhud::convertedTime(int seconds) {
    const int minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds - 60 * minutes);
    Timer->text = text;
}

// The single gate for ending a run. The first caller sets one flag and gets true; later callers
// get false and must do nothing more. The flags are not cleared in this class, so a new run needs
// a new HUD, which loading a scene provides. Control is taken from each listed vehicle, not just
// the chosen one, skipping unset references and vehicles without a CarController.
bool Gameplayhud::claimOutcome(bool complete) {
    if (levelOver()) return false;
    (complete ? isLevelComplete : isLevelfail) = true;
    // Hiding the controls canvas takes the on-screen controls away; the keys go with this.
    for (const tw::Ref<tw::GameObject>& vehicle : player)
        if (const tw::GameObject* v = vehicle.get())
            if (auto* car = v->getComponent<CarController>()) car->canControl = false;
    return true;
}

// Claims the failure without starting the failed sequence, because the crash code loads its own
// "GameOver" scene.
bool Gameplayhud::claimCrash() { return claimOutcome(false); }

// The claim comes first so that a second trigger entry cannot pay again. The coins are paid at
// once, while the panel and saved progress wait for the sequence.
void Gameplayhud::ShowLevelCompleteDialog() {
    if (!claimOutcome(true)) return;
    startRoutine(levelCompleteSequence());
    if (LevelMission* m = mission(engine())) m->payReward();
    else Data_Container::AddLevelReward();
}

void Gameplayhud::StartLevelComplete() {
    if (claimOutcome(true)) startRoutine(levelCompleteSequence());
}

// An unlock value of 9 becomes 10, and 10 is left alone, so 10 is the highest this method writes.
void Gameplayhud::IncreaseValue() {
    auto& prefs = engine().prefs();
    const int unlock = prefs.getInt(GameFlowKeys::unlockLevel, 1);
    if (unlock > 9) return;
    prefs.setInt(GameFlowKeys::unlockLevel, unlock + 1);
    engine().log().info("Gameplay ma unlock value" + std::to_string(unlock + 1));
}

void Gameplayhud::ShowFailedDialog() {
    if (claimOutcome(false)) startRoutine(levelFailedSequence());
}

// The outcome is checked before the caption is shown; otherwise a timeout during the delay after
// an earlier failure would put "TIME'S UP" on that failure's panel.
void Gameplayhud::TimesUp() {
    if (levelOver()) return;
    timesUp->setActive(true);
    ShowFailedDialog();
}

// Callers must have claimed the outcome already, since nothing here checks it. Progress is written
// only after the delay, so leaving the scene before then records no completion.
tw::Routine Gameplayhud::levelCompleteSequence() {
    co_await tw::wait::seconds(kOutcomeDelay);
    ControlsCanvas->setActive(false);
    playGameplaySound(1);
    auto& prefs = engine().prefs();
    // The dialog is offered on a level 2 win as long as no answer has been recorded.
    if (selectedLevel == 2 && prefs.getInt(GameFlowKeys::RateUs) != 1) rateUs->setActive(true);
    LevelComplete->setActive(true);
    // Level selection marks the levels done.
    prefs.setInt(GameFlowKeys::levelCompleted(selectedLevel), 1);
    // Read afresh because a mission may have replaced selectedLevel. This value moves on for the
    // Next button: a saved 8 becomes 9, while 9 or more stays and unlocks nothing further.
    const int saved = prefs.getInt(GameFlowKeys::Selected_level, 1);
    if (LevelMission* m = mission(engine())) {
        m->recordCompletion();
    } else if (saved <= 8) {
        engine().log().info("increment in unlock value");
        prefs.setInt(GameFlowKeys::Selected_level, saved + 1);
        IncreaseValue();
    }
    analytics().LevelCompleteEvent(0, 0, selectedLevel);
}

// Shares the delay of the complete sequence but saves no progress, so a restart plays the same
// level.
tw::Routine Gameplayhud::levelFailedSequence() {
    co_await tw::wait::seconds(kOutcomeDelay);
    ControlsCanvas->setActive(false);
    playGameplaySound(2);
    LevelFail->setActive(true);
    analytics().LevelFailEvent(0, 0, selectedLevel);
}

void Gameplayhud::showLoader(const std::string& scene) {
    SceneLoader& loader = *_sceneLoader;
    // The name must be set before the object is activated, because the loader begins its work once
    // it starts.
    loader.sceneName_s = scene;
    loader.gameObject().setActive(true);
}

void Gameplayhud::OnRestartPressed() {
    playGameplaySound(0);
    // Undoes the zero time scale set by the pause, before the loading screen is shown.
    engine().time().setTimeScale(1.0);
    PauseDialog->setActive(false);
    showLoader(restartScene);
}

void Gameplayhud::OnHomePressed() {
    playGameplaySound(0);
    engine().time().setTimeScale(1.0);
    PauseDialog->setActive(false);
    showLoader("MainMenu");
}

// Does not advance the level itself: the complete sequence has already moved the saved level on,
// and the reloaded scene reads it when its HUD is created.
void Gameplayhud::OnNextPressed() {
    playGameplaySound(0);
    unlockedLevel = engine().prefs().getInt(GameFlowKeys::unlockLevel, 0);
    showLoader("GamePlay");
}

void Gameplayhud::OnPausePressed() {
    playGameplaySound(0);
    ControlsCanvas->setActive(false);
    // A scale of 0 stops game time, so the waits of the outcome and horn routines stand still
    // until resume.
    engine().time().setTimeScale(0.0);
    PauseDialog->setActive(true);
}

void Gameplayhud::OnResumePressed() {
    playGameplaySound(0);
    engine().time().setTimeScale(1.0);
    PauseDialog->setActive(false);
    ControlsCanvas->setActive(true);
}

void Gameplayhud::hornwork() {
    horn->setActive(true);
    playGameplaySound(kShipHornSound);
    startRoutine(hornRoutine());
}

tw::Routine Gameplayhud::hornRoutine() {
    co_await tw::wait::seconds(3.0);
    horn->setActive(false);
}

void Gameplayhud::RateUs(int i) {
    playGameplaySound(0);
    // Ratings below 4 are recorded and close the dialog without opening the store page.
    if (i < 4) {
        rateUs->setActive(false);
        Constant::SetRateUsStatus(true);
        return;
    }
    // Checked before the loop so that a rating beyond the list throws with no star changed. The
    // cast is sound because smaller and negative values have already returned; with five stars, a
    // rating of 5 shows entries 0 to 4.
    if (static_cast<std::size_t>(i) > Stars.size())
        throw tw::SceneSetupError("RateUs(" + std::to_string(i) + "): only " + std::to_string(Stars.size()) + " stars");
    for (int s = 0; s < i; ++s) Stars[static_cast<std::size_t>(s)]->gameObject().setActive(true);
    rateUs->setActive(false);
    Constant::SetRateUsStatus(true);
    tw::require(engine().service<tw::LinkOpener>(), "LinkOpener service").openStorePage(Constant::Package_Name);
}

void Gameplayhud::RateUsLater() {
    playGameplaySound(0);
    rateUs->setActive(false);
    Constant::SetRateUsStatus(true);
}

void Gameplayhud::describe(tw::TypeBuilder<Gameplayhud>& t) {
    // The level set-up reads the level in its own creation step, so the HUD wakes first.
    t.order(-100);
    t.field("player", &Gameplayhud::player)
        .field("parkingFiller", &Gameplayhud::parkingFiller)
        .field("JoyStick", &Gameplayhud::JoyStick)
        .field("ControlsCanvas", &Gameplayhud::ControlsCanvas)
        .field("PauseDialog", &Gameplayhud::PauseDialog)
        .field("LevelComplete", &Gameplayhud::LevelComplete)
        .field("LevelFail", &Gameplayhud::LevelFail)
        .field("timesUp", &Gameplayhud::timesUp)
        .field("rateUs", &Gameplayhud::rateUs)
        .field("Stars", &Gameplayhud::Stars)
        .field("horn", &Gameplayhud::horn)
        .field("controls", &Gameplayhud::controls)
        .field("Objectivedialog", &Gameplayhud::Objectivedialog)
        .field("Objective", &Gameplayhud::Objective)
        .field("Timer", &Gameplayhud::Timer)
        .field("GameplayMusic", &Gameplayhud::GameplayMusic)
        .field("selectedLevel", &Gameplayhud::selectedLevel)
        .field("unlockedLevel", &Gameplayhud::unlockedLevel)
        .field("timeValue", &Gameplayhud::timeValue)
        .field("temp", &Gameplayhud::temp)
        .field("checker", &Gameplayhud::checker)
        .field("_sceneLoader", &Gameplayhud::_sceneLoader)
        .field("restartScene", &Gameplayhud::restartScene);
    // These operations are registered by name; claimCrash and levelOver are left out and are
    // called directly from the trigger and collision code.
    t.op("ShowObjective", &Gameplayhud::ShowObjective)
        .op("setTimer", &Gameplayhud::setTimer)
        .op("CloseObjectiveDialog", &Gameplayhud::CloseObjectiveDialog)
        .op("convertedTime", &Gameplayhud::convertedTime)
        .op("ShowLevelCompleteDialog", &Gameplayhud::ShowLevelCompleteDialog)
        .op("IncreaseValue", &Gameplayhud::IncreaseValue)
        .op("ShowFailedDialog", &Gameplayhud::ShowFailedDialog)
        .op("TimesUp", &Gameplayhud::TimesUp)
        .op("StartLevelComplete", &Gameplayhud::StartLevelComplete)
        .op("OnRestartPressed", &Gameplayhud::OnRestartPressed)
        .op("OnHomePressed", &Gameplayhud::OnHomePressed)
        .op("OnNextPressed", &Gameplayhud::OnNextPressed)
        .op("OnPausePressed", &Gameplayhud::OnPausePressed)
        .op("OnResumePressed", &Gameplayhud::OnResumePressed)
        .op("OnBackPressed", &Gameplayhud::OnBackPressed)
        .op("hornwork", &Gameplayhud::hornwork)
        .op("RateUs", &Gameplayhud::RateUs)
        .op("RateUsLater", &Gameplayhud::RateUsLater);
}

// For callers that cannot work without a HUD; the crash code searches for it directly instead,
// because it also runs in scenes that have none.
Gameplayhud& sceneHud(const tw::Engine& engine) {
    return tw::require(engine.findObjectOfType<Gameplayhud>(), "Gameplayhud in the scene");
}
