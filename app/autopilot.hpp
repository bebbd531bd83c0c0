#pragma once
// The autopilot (--autopilot, headless or in the window as an attract mode): plays the gameplay scene as a careful
// player would, through the same keyboard keys the ship's controller reads ("Up", "Down",
// "Left", "Right"). Each frame it closes the objective dialog through its Play button (so the
// countdown runs as for a player),
// then steers the ship along the way round the banks and obstacles (WaterRoute) to the guiding
// arrow's target (the next checkpoint, then the finish line or the parking zone), slowing in
// the way's sharp bends, holds back while a traffic
// vehicle would cross its way within a few seconds (each vehicle is foreseen by driving it
// along its marker loop as it drives itself) or an obstacle lies ahead, slows down to
// stop inside a parking zone, and lets go of every key once the level is over. In the farm
// mission the farm autopilot plays instead. Outside the gameplay scenes it does nothing and
// holds no key.
#include <vector>

#include <glm/vec3.hpp>

#include "app/farm_autopilot.hpp"
#include "app/autopilot_route.hpp"
#include "engine/loop/engine.hpp"

class Traffic;

namespace tw {

class Autopilot {
public:
    /// How the ship may go on: accelerating, keeping its speed, or braking to a stop.
    enum class Pace { Go, Keep, Hold };
    /// Per traffic vehicle, where it will be: its centre on the water plane now and after each
    /// step of the look ahead.
    using TrafficForecasts = std::vector<std::vector<glm::vec3>>;

    explicit Autopilot(Engine& engine) : engine_(engine), farm_(engine) {}

    /// One frame of driving; call it from the engine's input phase.
    void step();

private:
    /// Holds exactly the keys given (and releases the others it drives).
    void hold(bool up, bool down, bool left, bool right);
    /// How clear of the `traffic` the ship stays in the next seconds at `pace` (toward `top`
    /// speed when going on): the least room left between a vehicle's forecast centre and the
    /// box around the ship it must stay out of (negative: inside it).
    static float closestTraffic(const TrafficForecasts& traffic, glm::vec3 position, glm::vec3 forward, float speed, float top, Pace pace);
    /// Whether to back off now (brake into reverse, rudder amidships): after throttling for a
    /// while without getting under way, for a short while. Counts the frame's time.
    bool backOff(bool throttling, float speed);
    /// The ship's rate of turn since the last frame, degrees per second (positive to the
    /// right), from its heading now; 0 on the first frame.
    float turnRate(glm::vec3 forward);
    /// Whether a solid obstacle lies ahead within `reach`.
    bool obstacleAhead(glm::vec3 position, glm::vec3 forward, float reach) const;
    /// Where the traffic that can reach a ship at `ship` (going at most `shipSpeed`) will be,
    /// per look step from now (valid until the next call). Forecasts are made for one look step
    /// at a time and read from the current frame until then, or until the active vehicles
    /// change.
    const TrafficForecasts& trafficNow(glm::vec3 ship, float shipSpeed);

    Engine& engine_;
    FarmAutopilot farm_;
    /// The way over the water to the current target.
    WaterRoute route_;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    /// How long the ship has throttled without moving, and how long it still backs off.
    float stuckFor_ = 0.0f;
    float backingFor_ = 0.0f;
    /// The ship's heading in the last frame it was steered (zero before).
    glm::vec3 lastForward_{0.0f};
    /// Frames left in which the traffic hold stays on after the danger has gone (no flicker).
    int holdFrames_ = 0;
    /// The kept traffic forecasts: the active vehicles when they were made (compared only, never
    /// followed), and per vehicle within reach its centre at every forecast step from then on.
    /// The first `forecastCount_` paths are in use; the rest keep their room for later.
    std::vector<const Traffic*> forecastVehicles_;
    std::vector<std::vector<glm::vec3>> forecastPaths_;
    std::size_t forecastCount_ = 0;
    double forecastTime_ = 0.0;
    bool forecastMade_ = false;
    // Kept between frames for their room: the active vehicles and the forecasts as read this
    // frame.
    std::vector<const Traffic*> activeVehicles_;
    TrafficForecasts looks_;
};

}  // namespace tw
