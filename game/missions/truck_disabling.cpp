/*
 * Parents a trolley to the truck in awake and sets visibility in start, both from the level number
 * that awake stores in `levelno`.
 */
#include "game/missions/truck_disabling.hpp"

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void TruckDisabling::awake() {
    levelno = engine().prefs().getInt(GameFlowKeys::LevelNo);
    if (levelno == 6) TrollyLevel7->setParent(&*TrukOffable);
    if (levelno == 7) TrollyLevel8->setParent(&*TrukOffable);
}

void TruckDisabling::start() {
    TrukOffable->setActive(!(levelno == 0 || levelno == 2 || levelno == 5));
    if (levelno == 6 || levelno == 7) ParticaljooinntPoint->setActive(false);
}
