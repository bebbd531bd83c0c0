#pragma once
// What a frame shows, gathered from the loaded scenes for a front end to draw: the cameras in
// drawing order, the meshes, sprites and particle effects on active objects, and the lights.
// Gathering knows no graphics library, so it runs (and is tested) headless too.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/light.hpp"

namespace tw {

class Camera;
class Engine;
struct Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;
    glm::mat4 model{1.0f};
    /// The centre of the mesh's bounds in the world, for ordering see-through surfaces.
    glm::vec3 center{0.0f};
};

struct SpriteDraw {
    const SpriteRenderer* sprite = nullptr;
    glm::mat4 model{1.0f};
};

struct LightDraw {
    Light::Type type = Light::Type::Directional;
    /// Directional: the direction the light travels; others: the light's position.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 position{0.0f};
    /// Colour times intensity.
    glm::vec3 color{1.0f};
    float range = 10.0f;
};

struct SceneDrawList {
    /// Enabled cameras on active objects, by depth (lower first; ties in scene order).
    std::vector<Camera*> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<const ParticleSystem*> particles;
    /// Lights that give any light (enabled, intensity above 0), directional ones first.
    std::vector<LightDraw> lights;
};

/// Everything drawable in the engine's loaded scenes now. Meshes need an enabled MeshRenderer
/// and a MeshFilter on the same active object; sprites a picture.
SceneDrawList collectScene(Engine& engine);

/// The meshes of `list` in the order a camera at `eye` draws them: opaque ones first (by
/// sorting order, then nearest first), then see-through ones (by sorting order, then farthest
/// first).
std::vector<const MeshDraw*> drawOrder(const SceneDrawList& list, glm::vec3 eye);

}  // namespace tw
