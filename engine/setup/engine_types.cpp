/*
 * Fills the global component registry with the engine's built-in types in one pass. Each `add` is
 * given only a type, with no name or factory, so what the registry learns about a component has to
 * come from the type itself; Button and Canvas, for instance, carry a static `describe` that lists
 * their fields.
 */
#include "engine/setup/engine_types.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_follow.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace tw {

// A component added to the engine needs its header included above and an `add` line here.
void registerEngineTypes() {
    // Held by reference so that the additions reach the shared registry and not a local copy.
    auto& types = ComponentRegistry::global();
    // Rendering.
    types.add<Camera>();
    types.add<CameraFollow>();
    types.add<MeshFilter>();
    types.add<MeshRenderer>();
    types.add<Light>();
    types.add<SceneRenderSettings>();
    types.add<ParticleSystem>();
    types.add<SpriteRenderer>();
    // The interface.
    types.add<RectTransform>();
    types.add<Canvas>();
    types.add<Text>();
    types.add<Image>();
    types.add<Button>();
    types.add<EventTrigger>();
    types.add<Slider>();
    types.add<Toggle>();
    types.add<InputField>();
    // Sound.
    types.add<AudioSource>();
    // Physics, 3D and 2D.
    types.add<Rigidbody>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<BoxCollider2D>();
    types.add<CircleCollider2D>();
    // Animation.
    types.add<Animator>();
}

}  // namespace tw
