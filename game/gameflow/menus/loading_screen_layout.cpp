/*
 * Fills the gaps in the parent loader's references and picks the tip to show.
 */
#include "game/gameflow/menus/loading_screen_layout.hpp"

#include "engine/core/random.hpp"
#include "engine/loop/engine.hpp"
#include "game/gameflow/menus/scene_loader.hpp"

void LoadingScreenLayout::awake() {
    if (const tw::GameObject* parent = gameObject().parent())
        if (SceneLoader* loader = parent->getComponent<SceneLoader>()) {
            // A bar or percentage already set on the loader wins; one missing here is skipped.
            if (!loader->loadingBar_I && bar) loader->loadingBar_I = *bar;
            if (!loader->loadingValue_T && percent) loader->loadingValue_T = *percent;
        }
    if (tip && !tips.empty()) {
        // The tips take turns through a run, from a first one chosen at random.
        static std::size_t next = 0;
        static bool chosen = false;
        if (!chosen) {
            // Without a random service the turn starts at the first tip.
            if (tw::Random* random = engine().service<tw::Random>()) next = static_cast<std::size_t>(random->range(0, static_cast<int>(tips.size())));
            chosen = true;
        }
        // The modulo keeps the index in range while `next` keeps growing, even if layouts have
        // lists of different lengths: with 5 tips, 4 shows the last and 5 the first again.
        tip->text = tips[next++ % tips.size()];
    }
}

void LoadingScreenLayout::describe(tw::TypeBuilder<LoadingScreenLayout>& t) {
    t.field("bar", &LoadingScreenLayout::bar).field("percent", &LoadingScreenLayout::percent).field("tip", &LoadingScreenLayout::tip).field("tips", &LoadingScreenLayout::tips);
}
