#pragma once
// The sun's shadows: the depth of the opaque meshes as the first directional light sees them,
// over a square that follows the camera and reaches `shadowDistance` ahead of it, drawn into a
// depth texture each frame; lit surfaces compare against it (filtered over 3 x 3 texels) and are
// shaded where something nearer the sun stands in the way. The square moves in whole texels, so
// shadow edges do not crawl as the camera moves.
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/gl/gl_program.hpp"
#include "engine/gl/gpu_meshes.hpp"
#include "engine/gl/render_list.hpp"

namespace tw::gl {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Builds the depth program; false with the reason when it cannot.
    bool init(Dialect dialect, std::string* error);

    /// Draws the casters of `list` as light travelling along `lightDirection` sees them, for a
    /// camera at `eye` looking along `forward` with shadows `distance` world units deep, into a
    /// map of `resolution` texels on a side. Returns how many meshes were drawn. Leaves the
    /// framebuffer that was bound before and the viewport to the caller.
    int render(const SceneDrawList& list, MeshCache& meshes, glm::vec3 lightDirection, glm::vec3 eye, glm::vec3 forward, float distance,
               int resolution);

    /// World to shadow-map texture space (x, y in 0..1, depth in 0..1) of the last render.
    const glm::mat4& worldToShadow() const { return worldToShadow_; }
    GLuint texture() const { return texture_; }
    int resolution() const { return resolution_; }
    /// How far the last map reaches from the camera.
    float distance() const { return distance_; }

private:
    void resize(int resolution);

    Program depth_;
    GLuint framebuffer_ = 0, texture_ = 0;
    int resolution_ = 0;
    float distance_ = 0;
    glm::mat4 worldToShadow_{1.0f};
};

/// Whether a mesh drawn with `d`'s material casts a shadow (opaque, lit surfaces).
bool castsShadow(const MeshDraw& d);

}  // namespace tw::gl
