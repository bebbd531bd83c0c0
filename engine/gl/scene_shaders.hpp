#pragma once
// The GLSL bodies of the scene's programs (see Program for the dialect): lit and unlit meshes
// and water, the sky, and particles.
namespace tw::gl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

/// Most lights of each kind that one draw takes into account.
inline constexpr int kMaxDirectionalLights = 2;
inline constexpr int kMaxPointLights = 4;

}  // namespace tw::gl::shaders
