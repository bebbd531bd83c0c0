#pragma once
// The engine's own component types, by name, for scene files, scripts and the state dump.
namespace tw {

/// Registers every component type the engine provides (cameras, meshes, lights, particles,
/// sprites, interface elements, sound sources, colliders and rigid bodies, 2D colliders,
/// animators) in ComponentRegistry::global(). Calling it again changes nothing.
void registerEngineTypes();

}  // namespace tw
