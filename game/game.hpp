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

/// The scene the levels are played in.
std::string levelScene();

/// How many levels the game has; they are numbered from 1.
constexpr int kLevelCount = 10;

/// Makes `level` (1 to kLevelCount) the one the gameplay scene opens at, as choosing it in the
/// level selection does.
void selectLevel(tw::Engine& engine, int level);
