/*
 * Leaves the splash through the engine's direct loadScene call, without a SceneLoader.
 */
#include "game/gameflow/menus/splash.hpp"

#include "engine/loop/engine.hpp"

void splash::mainmenu() { engine().loadScene("Menu"); }
