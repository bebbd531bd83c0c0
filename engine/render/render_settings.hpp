#pragma once
// Scene-wide drawing settings of an engine: the sky's material (its "_Rotation" parameter turns
// the sky about the vertical axis, in degrees), the ambient light and the fog. A scene sets them
// with a SceneRenderSettings component; a scene without one keeps the settings of the last.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/loop/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_fields.hpp"

namespace tw {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    Material skybox = defaultSky();
    /// Light that reaches every surface from all around (rgb).
    glm::vec4 ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.72f, 0.8f, 0.86f, 1.0f};
    /// Exponential fogs: how quickly the fog thickens with distance.
    float fogDensity = 0.01f;
    /// Linear fog: where it starts and where it hides everything, in world units from the camera.
    float fogStartDistance = 30.0f;
    float fogEndDistance = 300.0f;

    /// A clear blue sky.
    static Material defaultSky() {
        Material m;
        m.shader = Material::Shader::Skybox;
        m.color = {0.3f, 0.52f, 0.85f, 1.0f};
        return m;
    }
};

/// The engine's drawing settings; made (with defaults) on first use when none was provided.
inline RenderSettings& renderSettings(Engine& engine) {
    if (auto* s = engine.service<RenderSettings>()) return *s;
    auto s = std::make_shared<RenderSettings>();
    engine.provide<RenderSettings>(s);
    return *s;
}

/// A scene's drawing settings, written as its fields ("fog", "skyColor", "skyRotation", ...):
/// they become the engine's RenderSettings when the component wakes and each time it is enabled.
class SceneRenderSettings : public Component {
    TW_COMPONENT(SceneRenderSettings, Component)
public:
    RenderSettings settings;

    /// Writes `settings` into the engine's RenderSettings.
    void Apply() { renderSettings(engine()) = settings; }

    static void describe(TypeBuilder<SceneRenderSettings>& t);

protected:
    void onEnable() override { Apply(); }
};

}  // namespace tw
