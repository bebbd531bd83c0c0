/*
 * Exposes the `levels` reference to scene files and adds no behaviour.
 */
#include "game/gameflow/level/levelwinshow.hpp"

#include "game/gameflow/level/levelcontroller.hpp"

void levelwinshow::describe(tw::TypeBuilder<levelwinshow>& t) { t.field("levels", &levelwinshow::levels); }
