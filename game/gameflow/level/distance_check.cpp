/*
 * Polls the saved episode and a marker object each frame and, when both match, freezes the chosen
 * vehicle.
 */
#include "game/gameflow/level/distance_check.hpp"

#include "engine/loop/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

void distanceCheck::update() {
    auto& prefs = engine().prefs();
    // The saved number is tested first, so the search by name is skipped while it differs from 1.
    if (prefs.getInt(GameFlowKeys::CurrentEpisode) != 1 || engine().find("1") == nullptr) return;
    engine().log().info("distance");
    toolbtn->setActive(true);
    tw::GameObject& group = tw::require(engine().find("Limos"), "object Limos");
    const int index = prefs.getInt(GameFlowKeys::Auto);
    // Must come before the cast below: -1 as an unsigned size would become a huge child index.
    if (index < 0) throw tw::SceneSetupError("Auto is negative");
    tw::require(group.child(static_cast<std::size_t>(index)).getComponent<tw::Rigidbody>(), "rigid body of the vehicle").isKinematic = true;
}
