/*
 * Adds the gameplay scene's component types to the global registry in a single function. It needs
 * the full definition of each class, which is why the component headers are included here. A new
 * component of this folder needs both its include and its line in the function.
 */
#include "game/gameflow/level/gameplay_types.hpp"

#include "game/gameflow/level/auto_type.hpp"
#include "game/gameflow/level/check_point_controller.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/circular_progress_bar.hpp"
#include "game/gameflow/level/collision.hpp"
#include "game/gameflow/level/collosion.hpp"
#include "game/gameflow/level/completelevel.hpp"
#include "game/gameflow/level/destroy_objects.hpp"
#include "game/gameflow/level/distance_check.hpp"
#include "game/gameflow/level/finishpoint.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/hull_bar.hpp"
#include "game/gameflow/level/level_countdown.hpp"
#include "game/gameflow/level/level_fail.hpp"
#include "game/gameflow/level/levelcontroller.hpp"
#include "game/gameflow/level/levelloader.hpp"
#include "game/gameflow/level/levelwinshow.hpp"
#include "game/gameflow/level/on_off_manager.hpp"
#include "game/gameflow/level/pause_shortcut.hpp"
#include "game/gameflow/level/sliderfilling.hpp"
#include "game/gameflow/level/timer.hpp"
#include "game/gameflow/level/total_check_points.hpp"
#include "game/gameflow/level/traffic.hpp"
#include "game/gameflow/level/traffic_collide.hpp"

void registerGameplayTypes() {
    auto& types = tw::ComponentRegistry::global();
    // Its early wake-up comes from the order value in its own describe function, not from its
    // place at the head of this list.
    types.add<Gameplayhud>();
    types.add<PauseShortcut>();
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
    types.add<Traffic>();
    types.add<trafficCollide>();
    types.add<distanceCheck>();
    // This type and the next differ by one letter but are separate: collision ends the run on a
    // "danger" contact, while collosion destroys "cutter" objects that enter its trigger.
    types.add<collision>();
    types.add<collosion>();
    types.add<levelloader>();
    types.add<levelcontroller>();
    types.add<OnOffManager>();
    types.add<DestroyObjects>();
    types.add<HullBar>();
}
