#pragma once
// Starts the gameplay scene's countdown from the level's time allowance when the player closes
// the objective dialog (the dialog's Play button is bound to `StartFromAllowance`). The HUD
// knows the allowance in seconds; the timer counts in sixtieths of a second. A paused game
// freezes the countdown with the rest of game time. At zero the timer tells the HUD (its
// "TimesUp"), which fails the level.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/timer.hpp"

class LevelCountdown : public tw::Component {
    TW_COMPONENT(LevelCountdown, tw::Component)
public:
    tw::Ref<Gameplayhud> hud;
    tw::Ref<Timer> timer;

    /// Starts `timer` at the HUD's allowance (`timeValue` seconds, so 150 starts at 9000).
    void StartFromAllowance();

    static void describe(tw::TypeBuilder<LevelCountdown>& t);
};
