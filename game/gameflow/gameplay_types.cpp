/*
 * Adds the component types of the gameplay scene to the global registry, so that scene files and
 * lookups by type name can reach them. Registration creates no component; it only makes the types
 * known, so it has to run before a scene that uses them is loaded. A new gameplay component needs
 * both its header and its line here.
 */
#include "game/gameflow/gameplay_types.hpp"

#include "game/gameflow/auto_type.hpp"
#include "game/gameflow/check_point_controller.hpp"
#include "game/gameflow/check_points.hpp"
#include "game/gameflow/circular_progress_bar.hpp"
#include "game/gameflow/destroy_objects.hpp"
#include "game/gameflow/distance_check.hpp"
#include "game/gameflow/finish_triggers.hpp"
#include "game/gameflow/finishpoint.hpp"
#include "game/gameflow/gameplay_hud.hpp"
#include "game/gameflow/level_countdown.hpp"
#include "game/gameflow/level_fail.hpp"
#include "game/gameflow/level_hazards.hpp"
#include "game/gameflow/levelcontroller.hpp"
#include "game/gameflow/levelloader.hpp"
#include "game/gameflow/on_off_manager.hpp"
#include "game/gameflow/sliderfilling.hpp"
#include "game/gameflow/timer.hpp"
#include "game/gameflow/traffic_collide.hpp"

void registerGameplayTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<Gameplayhud>();
    types.add<AutoType>();
    types.add<LevelFail>();
    types.add<completelevel>();
    types.add<levelwinshow>();
    types.add<Timer>();
    types.add<LevelCountdown>();
    types.add<CircularProgressBar>();
    types.add<Sliderfilling>();
    types.add<CheckPointController>();
    types.add<checkPoints>();
    types.add<totalCheckPoints>();
    types.add<finishpoint>();
    types.add<trafficCollide>();
    types.add<distanceCheck>();
    types.add<collision>();
    // A separate type from `collision`, one letter apart; each needs its own entry, and neither
    // line replaces the other.
    types.add<collosion>();
    types.add<levelloader>();
    types.add<levelcontroller>();
    types.add<OnOffManager>();
    types.add<DestroyObjects>();
}
