#pragma once
// Draws what the loaded scenes hold (see collectScene) with OpenGL 3.3 core / OpenGL ES 3.0:
// for each camera in depth order its part of the screen is cleared (to the sky, a colour, or
// depth only), then opaque meshes are drawn nearest first, see-through meshes and sprites
// farthest first, and particle effects last, lit by the scene's lights and faded into its fog.
// Meshes whose bounds lie outside a camera's view are skipped. The engine's quality level in
// use decides whether the sun casts shadows (see ShadowMap), whether fog is drawn and how far
// a camera sees.
#include <array>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/gl/gl_program.hpp"
#include "engine/gl/gpu_meshes.hpp"
#include "engine/gl/gpu_textures.hpp"
#include "engine/gl/render_list.hpp"
#include "engine/gl/scene_shaders.hpp"
#include "engine/gl/shadow_map.hpp"
#include "engine/platform/quality_level.hpp"

namespace tw {
class Engine;
struct RenderSettings;
}  // namespace tw

namespace tw::gl {

/// Counts of the last frame.
struct RenderStats {
    int cameras = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int particles = 0;
    /// Meshes drawn into the sun's shadow map (0 without shadows).
    int shadowCasters = 0;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds the programs and buffers in the current context; false with the reason when it
    /// cannot.
    bool init(Dialect dialect, std::string* error);
    /// Draws the engine's scenes into the current framebuffer, `size` pixels.
    void render(Engine& engine, glm::ivec2 size);

    TextureCache& textures() { return textures_; }
    const RenderStats& stats() const { return stats_; }

private:
    struct Frame;
    // Uniform locations, looked up once when the programs are built (-1: not in the program).
    struct FogUniforms {
        GLint fog = -1, fogColor = -1;
    };
    struct MeshUniforms {
        GLint viewProjection = -1, cameraPosition = -1, ambient = -1, skyColor = -1, horizonColor = -1, time = -1, texture = -1;
        GLint shadowOn = -1, shadowMap = -1, shadowMatrix = -1, shadowTexel = -1, shadowDistance = -1;
        GLint directionalCount = -1, pointCount = -1;
        std::array<GLint, shaders::kMaxDirectionalLights> lightDirection{}, lightColor{};
        std::array<GLint, shaders::kMaxPointLights> pointPosition{}, pointColor{}, pointRange{};
        GLint model = -1, normalMatrix = -1, shading = -1, color = -1, emission = -1, textureTransform = -1, hasTexture = -1;
        FogUniforms fog;
    };
    struct SkyUniforms {
        GLint inverseViewProjection = -1, cameraPosition = -1, zenith = -1, horizon = -1, ground = -1, rotation = -1;
        GLint cloudiness = -1, time = -1, sunDirection = -1, sunColor = -1, texture = -1, hasTexture = -1;
        FogUniforms fog;
    };
    struct ParticleUniforms {
        GLint viewProjection = -1, cameraPosition = -1, texture = -1, additive = -1, hasTexture = -1;
        FogUniforms fog;
    };
    void findUniforms();
    void drawCamera(Engine& engine, const SceneDrawList& list, const Camera& camera, glm::ivec2 size, const RenderSettings& settings);
    void drawSky(const Frame& f, const RenderSettings& settings);
    void setMeshFrameUniforms(const Frame& f, const RenderSettings& settings);
    void drawMesh(Engine& engine, const MeshDraw& d);
    void drawSprite(const SpriteDraw& s);
    void drawParticles(const Frame& f, const SceneDrawList& list);
    void setFog(const FogUniforms& u, const RenderSettings& settings) const;

    Program mesh_, sky_, particles_;
    MeshUniforms meshU_;
    SkyUniforms skyU_;
    ParticleUniforms particleU_;
    ShadowMap shadows_;
    QualityLevel quality_;  // the level in use this frame
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
    MeshCache meshes_;
    TextureCache textures_;
    RenderStats stats_;
    float time_ = 0;
};

}  // namespace tw::gl
