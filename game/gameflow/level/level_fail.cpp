/*
 * Counts obstacle contacts down in `power`, then lets one contact through to the fail sequence,
 * with `i` as the latch that keeps it from running twice.
 */
#include "game/gameflow/level/level_fail.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/gameplay_sound.hpp"

namespace {
constexpr int kBlastSound = 8;
}

void LevelFail::start() { Fire->setActive(false); }

void LevelFail::onCollisionEnter(const tw::Collision& contact) {
    // Returns even on the hit that brings `power` from 1 to 0, so failing takes a further contact.
    if (contact.gameObject != nullptr && contact.gameObject->compareTag("Obstacle") && power > 0) {
        --power;
        engine().log().info("less power  " + std::to_string(power));
        return;
    }
    if (power > 0 || i != 0 || GPH->levelOver()) return;  // after the outcome nothing more fails
    playGameplaySound(kBlastSound);
    i = 1;
    Fire->setActive(true);
    engine().log().info("powerEnding");
    GPH->ShowFailedDialog();
}

void LevelFail::describe(tw::TypeBuilder<LevelFail>& t) { t.field("GPH", &LevelFail::GPH).field("Fire", &LevelFail::Fire); }
