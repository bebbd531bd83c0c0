#pragma once
// The component types of the game's shared base (single instances, saved data, the run-long
// services, logging and waiting helpers), for scene files and scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerSharedBaseTypes();
