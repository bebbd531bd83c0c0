/*
 * Hands over from the splash by loading "Menu" directly.
 */
#include "game/gameflow/splash.hpp"

#include "engine/loop/engine.hpp"

void splash::mainmenu() { engine().loadScene("Menu"); }
