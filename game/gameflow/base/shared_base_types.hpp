#pragma once
// The component types of the game's shared base (single instances, saved data, the run-long
// services, logging and waiting helpers) and the engine types they rely on (cameras, 2D
// colliders, pictures, animators), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerSharedBaseTypes();
