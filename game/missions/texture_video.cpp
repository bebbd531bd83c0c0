#include "game/missions/texture_video.hpp"

#include <cstdint>

#include "engine/core/errors.hpp"
#include "engine/loop/engine.hpp"

void TextureVideo::start() {
    renderer_ = gameObject().getComponent<tw::MeshRenderer>();
    renderer_.setLabel("MeshRenderer");
    // Without frames (or a renderer) there is nothing to show: refused once, here, and off.
    if (frames.empty() || !renderer_) {
        setEnabled(false);
        throw tw::SceneSetupError(frames.empty() ? "no frames to show; the flip-book is off" : "no MeshRenderer to show on; the flip-book is off");
    }
}

void TextureVideo::update() {
    if (frames.empty() || !renderer_) return;  // refused at start, or emptied since
    const auto count = static_cast<std::int64_t>(frames.size());
    const auto whole = static_cast<std::int64_t>(engine().time().time() * framesPerSecond);
    const std::int64_t index = ((whole % count) + count) % count;
    renderer_->material.mainTexture = frames[static_cast<std::size_t>(index)];
}
