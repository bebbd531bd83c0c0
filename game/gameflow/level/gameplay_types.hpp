#pragma once
// The component types of the gameplay scene (HUD and outcome, level timer, checkpoints and
// hazards, traffic, level set-up) and the physics components the level content uses, for
// scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerGameplayTypes();
