/*
 * Sets the engine's time scale once, in start, and keeps no state.
 */
#include "game/missions/stop_rotation.hpp"

#include "engine/loop/engine.hpp"

void StopRotation::start() { engine().time().setTimeScale(1.0); }
