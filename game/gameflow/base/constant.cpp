/*
 * Reads and writes 0/1 status preferences through the engine current at each call; a missing key
 * reads as false.
 */
#include "game/gameflow/base/constant.hpp"

#include "engine/loop/engine.hpp"

namespace {
tw::Preferences& prefs() { return tw::Engine::current().prefs(); }
}  // namespace

bool Constant::GetSoundStatus() { return prefs().getInt(Sound, 0) == 1; }

bool Constant::GetRateUsStatus() { return prefs().getInt(RateUs, 0) == 1; }

void Constant::SetRateUsStatus(bool state) { prefs().setInt(RateUs, state ? 1 : 0); }
