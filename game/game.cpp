/*
 * Assembles the game on an engine and gives the front ends its scene names and level choice.
 * registerGame takes the package identifier from the configuration, registers the component types
 * of the kits and the game, and only then reads the scene and template files, which are built from
 * those types. Without a content folder it logs a warning and carries on.
 */
#include "game/game.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/scenefile/content_dir.hpp"
#include "engine/scenefile/scene_files.hpp"
#include "game/ads/ad_types.hpp"
#include "game/analytics/analytics_types.hpp"
#include "game/connectivity/connectivity_types.hpp"
#include "game/demo/demo_scene.hpp"
#include "game/gameflow/base/constant.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/gameflow/base/shared_base_types.hpp"
#include "game/gameflow/level/gameplay_types.hpp"
#include "game/gameflow/menus/menu_flow_types.hpp"
#include "game/missions/mission_types.hpp"
#include "game/notifications/notification_types.hpp"
#include "game/remote/remote_types.hpp"
#include "game/settings/settings_types.hpp"
#include "kits/animation/animation_types.hpp"
#include "kits/carcontroller/car_controller_types.hpp"
#include "kits/joystick/joystick_types.hpp"
#include "kits/minimap/minimap_types.hpp"
#include "kits/notifications/notifications_types.hpp"
#include "kits/vehicledynamics/vehicle_dynamics_types.hpp"
#include "kits/waypoints/waypoints_types.hpp"

// The configuration service has to be on the engine before this call; otherwise Package_Name is
// left as it was, empty by default.
void registerGame(tw::Engine& engine) {
    // Store links are built from the app's own package identifier, a deployment value.
    if (const auto* config = engine.service<tw::GameConfig>()) Constant::Package_Name = config->app.packageId;
    registerSharedBaseTypes();
    registerCarControllerTypes();
    registerVehicleDynamicsTypes();
    registerAnimationTypes();
    registerJoystickTypes();
    registerMiniMapTypes();
    registerWaypointTypes();
    registerNotificationsTypes();
    registerMissionTypes();
    registerMenuFlowTypes();
    registerSettingsTypes();
    // One letter apart from registerNotificationsTypes above; they are two separate functions and
    // both calls are needed.
    registerNotificationTypes();
    registerGameplayTypes();
    registerAdTypes(engine);
    registerRemoteTypes();
    registerConnectivityTypes();
    registerAnalyticsTypes();
    registerDemoScenes(engine);
    // Scenes and templates written as files; a file that cannot be read refuses the start.
    if (const auto dir = tw::findContentDir()) tw::registerContent(engine, *dir);
    else engine.log().warning("no content folder: scene and template files not loaded");
}

std::string startScene() { return "Startup"; }

std::string levelScene() { return "GamePlay"; }

// Only stores the choice in the preferences and loads no scene; `level` is written as given, so
// the caller keeps it within 1 to kLevelCount.
void selectLevel(tw::Engine& engine, int level) { engine.prefs().setInt(GameFlowKeys::Selected_level, level); }
