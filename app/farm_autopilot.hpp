#pragma once
// The autopilot of the farm mission (part of --autopilot): plays it as a player would. It taps
// the objective's Play button, walks the farmer to the tractor with the joystick's axes (as a
// game controller's stick writes them), taps RIDE, and drives the tractor with the keyboard's
// driving keys ("Up", "Down", "Left", "Right") that the tractor's controls take: out of the barn
// through the start zone, to the tool of the task in hand until HOOK TOOL shows (tapped), then
// round the task's field until the task's bar is full, and on to the next tool. Once the mission
// is over (its controls hidden or an outcome panel shown) it lets go of everything. Outside the
// farm mission it does nothing.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/engine.hpp"

class FarmTasks;
class RidingButtonHandling;

namespace tw {

class FarmAutopilot {
public:
    explicit FarmAutopilot(Engine& engine) : engine_(engine) {}

    /// Whether the loaded scenes hold a farm mission to play.
    bool applies() const;
    /// One frame of play; call it from the engine's input phase.
    void step();

private:
    /// Holds exactly the driving keys given.
    void keys(bool up, bool down, bool left, bool right);
    /// Pushes the stick: `turn` on "Horizontal", `walk` on "Vertical".
    void stick(float turn, float walk);
    void walkTo(glm::vec3 target);
    /// Drives toward `target` wanting `speed`; handles a stall by backing off.
    void driveTo(glm::vec3 target, float speed);
    /// Follows the closed path `path` round and round.
    void lap(const std::vector<glm::vec3>& path, float speed);
    /// The work path of task `task`: round its field zone, or along the wheat field's lanes.
    std::vector<glm::vec3> workPath(const FarmTasks& tasks, int task) const;

    Engine& engine_;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    float turn_ = 0.0f, walk_ = 0.0f;
    /// Stall handling: seconds spent wanting to go without moving, and backing off left.
    double stalled_ = 0.0, backing_ = 0.0;
    /// The path followed and how far along it (an index of its points).
    std::vector<glm::vec3> path_;
    std::size_t along_ = 0;
    int pathTask_ = -1;
};

}  // namespace tw
