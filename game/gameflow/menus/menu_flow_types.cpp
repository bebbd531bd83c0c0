/*
 * Adds the component types of the screens before a level to the one global registry.
 */
#include "game/gameflow/menus/menu_flow_types.hpp"

#include "game/gameflow/menus/getting_user_name.hpp"
#include "game/gameflow/menus/level_button_look.hpp"
#include "game/gameflow/menus/link_button.hpp"
#include "game/gameflow/menus/load_epi1.hpp"
#include "game/gameflow/menus/loading_screen_layout.hpp"
#include "game/gameflow/menus/menu_camera_drift.hpp"
#include "game/gameflow/menus/menu_tween_animation.hpp"
#include "game/gameflow/menus/play.hpp"
#include "game/gameflow/menus/scene_loader.hpp"
#include "game/gameflow/menus/show_hide.hpp"
#include "game/gameflow/menus/splash.hpp"
#include "game/gameflow/menus/template_content.hpp"
#include "game/gameflow/menus/text_gradient.hpp"
#include "game/gameflow/menus/vehicle_selction.hpp"
#include "game/gameflow/menus/vehicle_stats.hpp"

// Registers fifteen types, one `add` per type. The call has to come before anything looks these
// types up in the registry. Each type's full header is included above because `add` is
// instantiated with the type itself; a new screen component needs its include and its `add` here,
// or the registry will not get it from this function.
void registerMenuFlowTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<SceneLoader>();
    types.add<splash>();
    types.add<play>();
    types.add<GettingUserName>();
    types.add<MenuTweenAnimation>();
    types.add<LoadEpi1>();
    types.add<TextGradient>();
    types.add<VehicleSelction>();
    types.add<TemplateContent>();
    types.add<ShowHide>();
    types.add<LinkButton>();
    types.add<LevelButtonLook>();
    types.add<VehicleStats>();
    types.add<LoadingScreenLayout>();
    types.add<MenuCameraDrift>();
}
