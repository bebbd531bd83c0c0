/*
 * Adds the menu-flow component types to the one global registry.
 */
#include "game/gameflow/menu_flow_types.hpp"

#include "game/gameflow/getting_user_name.hpp"
#include "game/gameflow/link_button.hpp"
#include "game/gameflow/load_epi1.hpp"
#include "game/gameflow/menu_tween_animation.hpp"
#include "game/gameflow/play.hpp"
#include "game/gameflow/run_long_services.hpp"
#include "game/gameflow/scene_loader.hpp"
#include "game/gameflow/show_hide.hpp"
#include "game/gameflow/splash.hpp"
#include "game/gameflow/template_content.hpp"
#include "game/gameflow/text_gradient.hpp"
#include "game/gameflow/vehicle_selction.hpp"

// Registers twelve types, one `add` per type. The component is chosen by the template argument
// alone, so each type's full header has to be included above; a new component needs both its
// include and its `add` here.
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
    types.add<RunLongServices>();
    types.add<TemplateContent>();
    types.add<ShowHide>();
    types.add<LinkButton>();
}
