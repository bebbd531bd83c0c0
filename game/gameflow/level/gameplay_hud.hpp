#pragma once
// The gameplay scene's interface and the level's outcome. When the scene opens it reads the
// saved level, shows the level's objective and time allowance over a nearly frozen game (time
// scale 0.00001) and reports the level start. Closing the objective restores time scale 1 and
// shows the driving controls. It owns pause, resume, restart, home and next, the horn and the
// rate dialog, and runs the two outcome sequences that the finish and hazard triggers start:
//
//   level complete  (coins +450 at once) 2 s of game time later: controls hidden, success
//                   sound, the rate dialog after the first win of level 2, the panel, progress
//                   ("Selected_level" and "unlockLevel" +1 while "Selected_level" is 8 or
//                   less, "unlockLevel" never above 10), the analytics complete event
//   level failed    2 s later: controls hidden, fail sound, the panel, the analytics fail event
//
// Running out of time (the countdown's "TimesUp" message) fails the level through the
// level-failed sequence, its panel captioned "TIME'S UP".
//
// The first outcome of a run stands: once either sequence has started (or the run has crashed
// on a danger contact), the player's vehicles take no input from any source (keys, on-screen
// controls, the autopilot's keys), and a later start of either sequence, whether from a
// trigger or from these operations, does nothing: a run pays once, shows one panel and sends
// one outcome event. Buttons that begin with a click sound (effect 0) are marked "Click" below.
//
// In the scene of a bonus mission (a LevelMission is live) the mission gives the objective,
// the time allowance and the level number, pays its own reward and records its completion;
// the ship levels' progress stays as it is.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

namespace tw {
class Engine;
}

class Gameplayhud : public tw::Component {
    TW_COMPONENT(Gameplayhud, tw::Component)
public:
    /// The player vehicles, indexed like the vehicle selection list (the level controller
    /// shows the chosen one at the start point).
    std::vector<tw::Ref<tw::GameObject>> player;
    /// The parking progress ring, filled by the parking finish.
    tw::Ref<tw::Image> parkingFiller;
    tw::Ref<tw::GameObject> JoyStick;
    /// The canvas of the on-screen driving controls.
    tw::Ref<tw::GameObject> ControlsCanvas;
    tw::Ref<tw::GameObject> PauseDialog;
    tw::Ref<tw::GameObject> LevelComplete;
    tw::Ref<tw::GameObject> LevelFail;
    /// The level-failed panel's "TIME'S UP" caption, hidden unless the time ran out.
    tw::Ref<tw::GameObject> timesUp;
    tw::Ref<tw::GameObject> rateUs;
    /// The rate dialog's stars, one per rating step.
    std::vector<tw::Ref<tw::Image>> Stars;
    /// Shown for 3 s while the horn sounds.
    tw::Ref<tw::GameObject> horn;
    /// The on-screen controls hidden when the finish trigger is reached.
    tw::Ref<tw::GameObject> controls;
    tw::Ref<tw::GameObject> Objectivedialog;
    tw::Ref<tw::Text> Objective;
    /// The HUD's time label.
    tw::Ref<tw::Text> Timer;
    tw::Ref<tw::GameObject> GameplayMusic;
    /// The level being played (1 to 10), read from "Selected_level" when the HUD is created.
    int selectedLevel = 0;
    /// Copy of "unlockLevel".
    int unlockedLevel = 0;
    /// The level's time allowance in seconds.
    int timeValue = 0;
    int temp = 0;
    int checker = 0;
    /// The scene's loading screen (inactive until used).
    tw::Ref<SceneLoader> _sceneLoader;
    /// The scene Restart reloads: "GamePlay", or a bonus mission's own scene.
    std::string restartScene = "GamePlay";

    /// Shows the objective dialog and text of levels 1 to 10 (or of the scene's bonus mission)
    /// and their time allowance; then, for any level, holds the game nearly frozen (time scale
    /// 0.00001).
    void ShowObjective();
    /// Levels 1 to 10: `timeValue` and the time label take the level's allowance in seconds.
    void setTimer();
    /// Click; time scale 1, the objective hidden, the driving controls shown.
    void CloseObjectiveDialog();
    /// Writes `timeValue` seconds to the time label as minutes and seconds ("1:35").
    void convertedTime(int timeValue);
    /// Starts the level-complete sequence, then pays the level reward
    /// (Data_Container::AddLevelReward); nothing once the outcome stands.
    void ShowLevelCompleteDialog();
    /// "unlockLevel" + 1 unless it is already above 9.
    void IncreaseValue();
    /// Starts the level-failed sequence; nothing once the outcome stands.
    void ShowFailedDialog();
    /// The time allowance ran out (the countdown's message): the level fails, its panel
    /// captioned "TIME'S UP"; nothing once the outcome stands.
    void TimesUp();
    /// Starts the level-complete sequence alone (the parking finish pays its coins itself);
    /// nothing once the outcome stands.
    void StartLevelComplete();
    /// Whether the level's outcome stands (complete, failed or crashed).
    bool levelOver() const { return isLevelComplete || isLevelfail; }
    /// A crash ends the run (the danger contact): true, and the outcome stands as failed, when
    /// no outcome stood yet; false otherwise.
    bool claimCrash();
    /// Click; time scale 1, pause hidden, `restartScene` reloaded through the loading screen.
    void OnRestartPressed();
    /// Click; time scale 1, pause hidden, "MainMenu" through the loading screen.
    void OnHomePressed();
    /// Click; "GamePlay" (now at the level "Selected_level" holds) through the loading screen.
    void OnNextPressed();
    /// Click; controls hidden, time scale 0, pause shown.
    void OnPausePressed();
    /// Click; time scale 1, pause hidden, controls shown.
    void OnResumePressed();
    void OnBackPressed() {}
    /// Sounds the ship's horn (effect 11) and shows the horn for 3 s of game time.
    void hornwork();
    /// Click; answers the rate dialog with `i` stars (1 to the number of stars): 4 or more show
    /// that many stars and open this app's store page. The answer is recorded ("RateUs" 1).
    void RateUs(int i);
    /// Click; hides the rate dialog and records it as answered.
    void RateUsLater();

    static void describe(tw::TypeBuilder<Gameplayhud>& t);

protected:
    /// Reads the level, hides the controls, shows the objective, reports the level start.
    void awake() override;

private:
    /// Claims the outcome (`complete` or failed): true the first time, when the player's
    /// vehicles also lose their control; false once an outcome stands.
    bool claimOutcome(bool complete);
    tw::Routine levelCompleteSequence();
    tw::Routine levelFailedSequence();
    tw::Routine hornRoutine();
    /// Points the loading screen at `scene` and shows it (it starts loading when it starts).
    void showLoader(const std::string& scene);

    bool isLevelComplete = false;
    bool isLevelfail = false;
};

/// The scene's HUD (the first live one); throws SceneSetupError when the scene has none.
Gameplayhud& sceneHud(const tw::Engine& engine);
