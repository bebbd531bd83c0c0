#pragma once
// The waypoint-path mover: carries its object along a path at `speed` (game units per second
// of scaled time), point after point, turning it toward the way it goes. The path's points are
// the children of `path`, in order (their world positions when the mover reaches them, so a
// path may move). At the last point it stops (Once), goes on from the first (Loop), or turns
// back along the path (PingPong). It waits `waitAtPoints` seconds at each point it reaches.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class WaypointMover : public tw::Component {
    TW_COMPONENT(WaypointMover, tw::Component)
public:
    enum class Mode { Once, Loop, PingPong };

    tw::Ref<tw::GameObject> path;
    float speed = 3.0f;
    /// How fast it turns toward its way, degrees per second; 0 faces the way at once.
    float turnSpeed = 180.0f;
    Mode mode = Mode::Loop;
    /// The point it heads for first.
    int startIndex = 0;
    float waitAtPoints = 0.0f;
    /// Turning keeps the object upright: only its heading about the vertical axis changes.
    bool keepUpright = true;
    /// Moving now; cleared at the end of a Once path.
    bool isMoving = true;

    /// The point it heads for.
    int targetIndex() const { return target_; }
    /// Stops where it is, and goes on from there.
    void StopMoving() { isMoving = false; }
    void StartMoving() { isMoving = true; }
    /// Heads for `startIndex` again.
    void Restart();

    static void describe(tw::TypeBuilder<WaypointMover>& t);

protected:
    void start() override { Restart(); }
    void update() override;

private:
    /// The points' world positions now.
    std::vector<glm::vec3> points() const;
    /// Moves on to the next point; false when the path has ended.
    bool advance(int count);
    void turnToward(glm::vec3 direction, float dt);

    int target_ = 0;
    int step_ = 1;  // +1 along the path, -1 back (ping-pong)
    float waiting_ = 0.0f;
};
