/*
 * Registers the kit's two components, PartMotion and ClipPlayer, with the global registry.
 */
#include "kits/animation/animation_types.hpp"

#include "kits/animation/clip_player.hpp"
#include "kits/animation/part_motion.hpp"

void registerAnimationTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<PartMotion>();
    types.add<ClipPlayer>();
}
