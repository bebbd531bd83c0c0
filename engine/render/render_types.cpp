/*
 * Adds the component classes of the 3D scene one by one to the global registry; a new class needs
 * its own line here before it can be found by name that way.
 */
#include "engine/render/render_types.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_follow.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace tw {

void registerRenderTypes() {
    auto& types = ComponentRegistry::global();
    types.add<Camera>();
    types.add<CameraFollow>();
    types.add<MeshFilter>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<SceneRenderSettings>();
    types.add<ParticleSystem>();
    types.add<SpriteRenderer>();
}

}  // namespace tw
