#pragma once
// Registers the component types of the 3D scene (cameras and their follow modes, meshes,
// lights, the scene's drawing settings, particle effects, sprites) with the global component
// registry, so scene files and scripts reach them by name.
namespace tw {

void registerRenderTypes();

}  // namespace tw
