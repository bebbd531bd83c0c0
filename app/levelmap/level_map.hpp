#pragma once
// The top-down map of a level for designers (`tidewater levelmap`): what the gameplay scene
// holds once it has built a level, seen from above on the water plane. Solid obstacles (banks,
// quays, buoys, moored boats) in their own colours, bridge decks over the water, the checkpoints
// numbered in the order of their chain, the traffic loops with their vehicles, the finish line
// or the parking bay, and the ship's start.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/loop/engine.hpp"
#include "engine/platform/picture.hpp"

namespace tw {

struct LevelMap {
    /// A footprint on the water plane: a convex outline of world points (x, z), and a colour.
    struct Footprint {
        std::vector<glm::vec2> outline;
        glm::vec4 colour{1.0f};
        glm::vec2 centre() const;
    };
    struct TrafficLoop {
        std::vector<glm::vec2> markers;  // in driving order
        Footprint vehicle;
    };

    std::vector<Footprint> obstacles;
    std::vector<Footprint> decks;
    std::vector<Footprint> checkpoints;  // in the order of the chain
    std::vector<TrafficLoop> traffic;
    std::optional<Footprint> finishLine;
    std::optional<Footprint> parking;
    glm::vec2 start{0.0f};
    glm::vec2 startHeading{0.0f, 1.0f};
};

/// The map of the level the engine's gameplay scene holds now.
LevelMap readLevelMap(Engine& engine);

/// The map drawn with its longest side `longestSide` pixels (at least 64).
Picture drawLevelMap(const LevelMap& map, int longestSide);

/// Builds level `level` (1 to 10) headless and writes its map to `out` as a PNG; 0 when written,
/// 2 on bad input or when the file cannot be written (the reason goes to `err`).
int writeLevelMap(int level, const std::filesystem::path& out, int longestSide, std::ostream& err);

}  // namespace tw
