#pragma once
// The component types of the animation kit.

/// Adds them to tw::ComponentRegistry::global().
void registerAnimationTypes();
