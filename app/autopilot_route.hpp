#pragma once
// The autopilot's way over the water: a chart of the level's still obstacles (banks, quays,
// islands, rocks, buoys, moored boats: every solid collider tagged "Obstacle" at the waterline),
// and on it the shortest way to the target that keeps the hull clear of them, preferring open
// water to the banks. The autopilot steers for a point a little ahead along that way and slows
// where the way bends sharply. Traffic is not charted: the autopilot paces itself for it.
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

class WaterRoute {
public:
    /// Where to steer now: a point on the water (y as the ship's), how far the way to the
    /// target still is, and the speed the bends ahead allow (infinite on a straight).
    struct Aim {
        glm::vec3 point{0.0f};
        float remaining = 0.0f;
        float speedLimit = std::numeric_limits<float>::infinity();
    };

    /// The aim for a ship at `position` heading `forward` (on the water plane) at `speed`,
    /// bound for `target`. The chart is made on the first call for a level (`level` names it:
    /// a new object there makes a new chart); the way is planned again when the target changes,
    /// every half second, and when the ship has strayed from it. Without a way (no chart, the
    /// target walled in) it aims straight at the target.
    Aim aim(Engine& engine, GameObject& level, GameObject& target, glm::vec3 position, glm::vec3 forward, float speed);

    /// The way planned last, in world x, z from the ship to the target (for tests and maps).
    const std::vector<glm::vec2>& way() const { return way_; }

    /// The chart: cells of `kCell` units from `origin`, each with its distance to the nearest
    /// obstacle (0 inside one; the chart's edge counts as an obstacle).
    struct Chart {
        glm::vec2 origin{0.0f};
        int width = 0, height = 0;
        std::vector<float> clearance;
        bool contains(int x, int z) const { return x >= 0 && z >= 0 && x < width && z < height; }
        float at(int x, int z) const { return contains(x, z) ? clearance[static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] : 0.0f; }
        /// The clearance at world point `p` (its cell's).
        float at(glm::vec2 p) const;
        glm::ivec2 cellOf(glm::vec2 p) const;
        glm::vec2 centreOf(glm::ivec2 c) const;
    };
    static constexpr float kCell = 1.0f;

    /// Charts the still obstacles of the engine's scenes over the level's part of the water:
    /// the box around `marks` (the start, checkpoints, finish, traffic markers) with a margin.
    static Chart chart(Engine& engine, const std::vector<glm::vec2>& marks);
    /// The search's working lists, kept from one plan to the next so that planning again
    /// reuses their room.
    struct PlanBuffers {
        using Entry = std::pair<float, int>;  // estimated total, cell
        std::vector<float> cost;
        std::vector<int> cameFrom;
        std::vector<Entry> open;
        std::vector<glm::vec2> cells;
    };
    /// The shortest way on `chart` from `from` to `to` keeping at least `clearance` from every
    /// obstacle, straightened where the water allows; empty when there is none. `buffers`, when
    /// given, holds the search's lists.
    static std::vector<glm::vec2> plan(const Chart& chart, glm::vec2 from, glm::vec2 to, float clearance, PlanBuffers* buffers = nullptr);

private:
    void replan(glm::vec2 from, glm::vec2 to);

    Ref<GameObject> level_;
    Ref<GameObject> target_;
    Chart chart_;
    bool charted_ = false;
    std::vector<glm::vec2> way_;
    PlanBuffers buffers_;
    std::size_t along_ = 0;  // the leg of the way the ship is on
    double plannedAt_ = -1.0;
};

}  // namespace tw
