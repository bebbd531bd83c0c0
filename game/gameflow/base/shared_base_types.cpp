/*
 * Adds the shared component types to the global registry, where lookups by type name search; a new
 * shared component needs its own line here before scene files can use it.
 */
#include "game/gameflow/base/shared_base_types.hpp"

#include "game/gameflow/base/data_container.hpp"
#include "game/gameflow/base/run_long_services.hpp"
#include "game/util/debug_log_extensions.hpp"
#include "game/util/wait_and_animate.hpp"
#include "game/util/wait_and_disable_2d.hpp"
#include "game/util/wait_routine_extensions.hpp"

void registerSharedBaseTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<Data_Container>();
    types.add<DebugLogExtensions>();
    types.add<WaitRoutineExtensions>();
    types.add<WaitAndAnimate>();
    types.add<WaitAndDisable2D>();
    types.add<RunLongServices>();
}
