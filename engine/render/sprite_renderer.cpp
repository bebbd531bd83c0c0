/*
 * Swaps picture and path together, loading first so a throw changes neither.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/loop/engine.hpp"

namespace tw {

void SpriteRenderer::setSprite(const std::string& resourcePath) {
    picture_ = pictureLibrary(engine()).load(resourcePath);
    sprite_ = resourcePath;
}

}  // namespace tw
