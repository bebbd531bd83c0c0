#include "game/game.hpp"

#include "engine/loop/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/demo/demo_scene.hpp"

void registerGame(tw::Engine& engine) {
    auto& types = tw::ComponentRegistry::global();
    types.add<tw::Text>();
    types.add<tw::Button>();
    registerDemoScenes(engine);
}

std::string startScene() { return "Demo"; }
