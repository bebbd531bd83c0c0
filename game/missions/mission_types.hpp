#pragma once
// The component types of the vehicles, controls and missions (driving controls, small scene
// behaviours), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerMissionTypes();
