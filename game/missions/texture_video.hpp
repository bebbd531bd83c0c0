#pragma once
// A flip-book: every frame the main texture of its object's renderer becomes frame number
// (whole part of (game time × `framesPerSecond`)) modulo the number of `frames`. Without
// frames or without a renderer it is refused at start: one error line, and it turns itself off.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"

class TextureVideo : public tw::Component {
    TW_COMPONENT(TextureVideo, tw::Component)
public:
    /// The frames' textures (resource paths), in order.
    std::vector<std::string> frames;
    float framesPerSecond = 10.0f;

    static void describe(tw::TypeBuilder<TextureVideo>& t) {
        t.field("frames", &TextureVideo::frames).field("framesPerSecond", &TextureVideo::framesPerSecond);
    }

protected:
    void start() override;
    void update() override;

private:
    tw::Ref<tw::MeshRenderer> renderer_;
};
