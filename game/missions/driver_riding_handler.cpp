/*
 * Turns trigger contacts into button visibility: entering a collider calls show with true, leaving
 * it calls show with false, and the collider's tag picks the button.
 */
#include "game/missions/driver_riding_handler.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void DriverRidingHandler::describe(tw::TypeBuilder<DriverRidingHandler>& t) {
    t.field("Ridingbutton", &DriverRidingHandler::Ridingbutton)
        .field("UnRidingbutton", &DriverRidingHandler::UnRidingbutton)
        .field("RidingbuttonThreasure", &DriverRidingHandler::RidingbuttonThreasure)
        .field("UnRidingbuttonThreasure", &DriverRidingHandler::UnRidingbuttonThreasure);
}

void DriverRidingHandler::start() { LevelNumber = engine().prefs().getInt(GameFlowKeys::LevelNo); }

// The two tag tests are independent, and a collider with neither tag changes no button.
void DriverRidingHandler::show(const tw::Collider& point, bool on) {
    if (point.gameObject().compareTag(ridingPointTag)) RidingbuttonThreasure->gameObject().setActive(on);
    if (point.gameObject().compareTag(machinePointTag)) Ridingbutton->gameObject().setActive(on);
}
