#pragma once
// The game as a whole, as the front ends see it: its component types, scenes and services.
#include <string>

namespace tw {
class Engine;
}

/// Registers every component type, scene and template of the game with `engine`.
void registerGame(tw::Engine& engine);

/// The scene a normal run starts in.
std::string startScene();
