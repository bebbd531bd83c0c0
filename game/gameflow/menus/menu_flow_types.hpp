#pragma once
// The component types of the game's screens before a level (splash, main menu, level
// selection, vehicle selection, the loading screen and their helpers), for scene files and
// scripts.

/// Adds those types to tw::ComponentRegistry::global().
void registerMenuFlowTypes();
