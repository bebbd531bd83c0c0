/*
 * Trades two figures on entering and leaving a tagged field, and fills a bar while the player
 * steers inside it. Both trades go through `swap`, with the arguments reversed.
 */
#include "game/missions/seccond_level_man_handler.hpp"

#include "engine/loop/engine.hpp"
#include "kits/joystick/virtual_joystick.hpp"

void SeccondLevelManHandler::start() { engine().time().setTimeScale(1.0); }

void SeccondLevelManHandler::swap(tw::GameObject& from, tw::GameObject& to) {
    // The pose is copied before `to` is activated, so that it does not appear at its old place
    // first.
    to.transform().setPosition(from.transform().position());
    to.transform().setRotation(from.transform().rotation());
    to.setActive(true);
    from.setActive(false);
}

void SeccondLevelManHandler::onTriggerEnter(tw::Collider& other) {
    if (other.gameObject().compareTag(fieldTag)) swap(*MainPlayer, *BeejWalaPlayer);
}

void SeccondLevelManHandler::onTriggerStay(tw::Collider& other) {
    if (!other.gameObject().compareTag(fieldTag)) return;
    // A fixed amount per call, not scaled by time: 20 calls with the stick pushed add 1.0. How far
    // it is pushed makes no difference.
    if (joystickAxis(engine(), "Horizontal") != 0.0f || joystickAxis(engine(), "Vertical") != 0.0f) sliderValue->currentValue += perStep;
}

void SeccondLevelManHandler::onTriggerExit(tw::Collider& other) {
    if (other.gameObject().compareTag(fieldTag)) swap(*BeejWalaPlayer, *MainPlayer);
}
