#pragma once
// The component types of the minimap kit.

/// Adds them to tw::ComponentRegistry::global().
void registerMiniMapTypes();
