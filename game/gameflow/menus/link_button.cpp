/*
 * Passes `url` unchanged to the link opener, looked up at each call.
 */
#include "game/gameflow/menus/link_button.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/link_opener.hpp"

void LinkButton::OpenLink() { tw::require(engine().service<tw::LinkOpener>(), "LinkOpener service").open(url); }
