/*
 * Enters the component classes of the vehicles, controls and missions in the global type registry.
 * The list is kept by hand: a class gets in through its own `add` line, with its header included
 * above. The function only hands types over; it creates no component and keeps nothing itself.
 */
#include "game/missions/mission_types.hpp"

#include "game/missions/bonus_mission.hpp"
#include "game/missions/fishing_man_controler.hpp"
#include "game/missions/bridge_uper.hpp"
#include "game/missions/polemove.hpp"
#include "game/missions/finish_take_to_shipcut_scene.hpp"
#include "game/missions/finish_script.hpp"
#include "game/missions/player_sport.hpp"
#include "game/missions/hulll_start.hpp"
#include "game/missions/cameraposition.hpp"
#include "game/missions/close_camera_fade.hpp"
#include "game/missions/bonus_mission_button.hpp"
#include "game/missions/control_setting.hpp"
#include "game/missions/control_setting_keys.hpp"
#include "game/missions/driver_riding_handler.hpp"
#include "game/missions/dust.hpp"
#include "game/missions/enter_exit_car.hpp"
#include "game/missions/enter_exit_player.hpp"
#include "game/missions/farm_tasks.hpp"
#include "game/missions/farmer_movement.hpp"
#include "game/missions/farming_tool_controle.hpp"
#include "game/missions/field_planter.hpp"
#include "game/missions/machine_animation_handler.hpp"
#include "game/missions/machines_handler.hpp"
#include "game/missions/riding_button_handling.hpp"
#include "game/missions/seccond_level_man_handler.hpp"
#include "game/missions/tractor_location.hpp"
#include "game/missions/truck_disabling.hpp"
#include "game/missions/wheet_cutter_manager.hpp"
#include "game/missions/editor_reference_lists.hpp"
#include "game/missions/follow_active_object.hpp"
#include "game/missions/look_at_target.hpp"
#include "game/missions/mesh_sorting_order.hpp"
#include "game/missions/rain_lights.hpp"
#include "game/missions/rocket_lifetime.hpp"
#include "game/missions/rotaion_controller.hpp"
#include "game/missions/rotate_sky_box.hpp"
#include "game/missions/slider_pedal_controller.hpp"
#include "game/missions/stop_rotation.hpp"
#include "game/missions/texture_video.hpp"
#include "game/missions/ti_waves.hpp"
#include "game/missions/vehicle_standard_input.hpp"
#include "game/missions/wait_and_disable_realtime.hpp"
#include "game/missions/wheel_rot.hpp"
#include "game/missions/wheelrotate.hpp"

// Takes no arguments and reports nothing back; its whole effect is on the shared registry. A class
// removed from the game has to lose both its `add` line and its include here, or this function
// stops compiling.
void registerMissionTypes() {
    // Held by reference, so that the types land in the global registry itself and not in a local
    // copy.
    auto& types = tw::ComponentRegistry::global();
    types.add<ControlSetting>();
    types.add<VehicleStandardInput>();
    types.add<SliderPedalController>();
    types.add<WheelRot>();
    types.add<wheelrotate>();
    // The three facing classes share one header and one `update`, but each is a type of its own
    // and needs its own line. Their base, FacingTarget, is left out because it is not meant to be
    // placed in scenes.
    types.add<lookAtPointer>();
    types.add<lookAtSingleTarget>();
    types.add<CamTarget>();
    types.add<FollowActiveObject>();
    types.add<RainLights>();
    types.add<TextureVideo>();
    types.add<rocketLifetime>();
    types.add<rotateSkyBox>();
    types.add<StopRotation>();
    types.add<RotaionController>();
    types.add<WaitAndDisableRealtime>();
    types.add<MeshSortingOrder>();
    types.add<TI_Waves>();
    types.add<MissingReferencesObjectsContainer>();
    types.add<MissingFontReferences>();
    // On foot and the farm.
    types.add<RidingButtonHandling>();
    types.add<DriverRidingHandler>();
    types.add<EnterExitCar>();
    types.add<EnterExitPlayer>();
    types.add<FarmerMovement>();
    types.add<TRACTOR_LOCATION>();
    types.add<FarmingToolControle>();
    // MachinesHandler is written entirely in its header, so there is no source file of that name
    // to look for.
    types.add<MachinesHandler>();
    types.add<MachineAnimationHandler>();
    types.add<dust>();
    types.add<WheetCutterManager>();
    types.add<SeccondLevelManHandler>();
    types.add<TruckDisabling>();
    types.add<FarmTasks>();
    types.add<FieldPlanter>();
    types.add<ControlSettingKeys>();
    types.add<BonusMission>();
    types.add<BonusMissionButton>();
    // The fisherman and the harbour, ship and cut-scene props.
    types.add<FishingManControler>();
    types.add<BridgeUper>();
    types.add<polemove>();
    types.add<FinishTakeToShipcutScene>();
    types.add<finishScript>();
    types.add<player_sport>();
    types.add<HulllStart>();
    types.add<cameraposition>();
    types.add<CloseCameraFade>();
}
