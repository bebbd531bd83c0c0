/*
 * Aims the object afresh at its target's present position on each update, carrying nothing over
 * between frames.
 */
#include "game/missions/look_at_target.hpp"

void FacingTarget::update() { transform().lookAt(target->transform().position()); }
