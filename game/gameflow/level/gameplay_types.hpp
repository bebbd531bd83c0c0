#pragma once
// The component types of the gameplay scene (HUD and outcome, level timer, checkpoints and
// hazards, traffic, level set-up), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerGameplayTypes();
