/*
 * Multiplies the HUD's seconds by 60 for the timer; `hud` and `timer` must both be set beforehand.
 */
#include "game/gameflow/level/level_countdown.hpp"

void LevelCountdown::StartFromAllowance() { timer->StartTimer(static_cast<float>(hud->timeValue) * 60.0f); }

void LevelCountdown::describe(tw::TypeBuilder<LevelCountdown>& t) {
    t.field("hud", &LevelCountdown::hud).field("timer", &LevelCountdown::timer).op("StartFromAllowance", &LevelCountdown::StartFromAllowance);
}
