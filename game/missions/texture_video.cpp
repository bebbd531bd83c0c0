#include "game/missions/texture_video.hpp"

#include <cstdint>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"

void TextureVideo::start() {
    renderer_ = gameObject().getComponent<tw::MeshRenderer>();
    renderer_.setLabel("MeshRenderer");
}

void TextureVideo::update() {
    // Without frames there is nothing to pick from (the modulo would divide by zero).
    if (frames.empty()) throw tw::SceneSetupError("TextureVideo has no frames");
    const auto count = static_cast<std::int64_t>(frames.size());
    const auto whole = static_cast<std::int64_t>(engine().time().time() * framesPerSecond);
    const std::int64_t index = ((whole % count) + count) % count;
    renderer_->material.mainTexture = frames[static_cast<std::size_t>(index)];
}
