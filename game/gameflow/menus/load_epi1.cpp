#include "game/gameflow/menus/load_epi1.hpp"

#include <string>

#include "engine/loop/engine.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"

tw::Routine LoadEpi1::loadEpisode() {
    co_await tw::wait::seconds(3.0);
    // The number is read after the wait; a stored 2 loads "Episode2".
    engine().loadScene("Episode" + std::to_string(engine().prefs().getInt(GameFlowKeys::CurrentEpisode, 0)));
}
