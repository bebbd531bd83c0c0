#pragma once
// A traffic vehicle that drives endlessly around a loop of waypoint markers, moving its
// transform directly (no physics forces). Each frame it moves forward at `speed`, turns its
// heading toward marker `i` by at most 2 radians per second (pitching too, toward markers above
// or below), and spins its four wheels. Touching the marker it drives to (a trigger tagged "P"
// meeting the vehicle's trigger) hides that marker and moves on to the next; after the last it
// heads for marker 0 again, shows it at once and shows every marker again 3 s of game time
// later. Vehicles sharing a marker group hide markers for each other.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

class Traffic : public tw::Component {
    TW_COMPONENT(Traffic, tw::Component)
public:
    /// Forward speed, world units per second.
    float speed = 0.0f;
    /// The parent whose children are the markers, in driving order.
    tw::Ref<tw::GameObject> waypoints;
    /// The marker driven to.
    int i = 0;
    /// Wheel spin per unit of speed, degrees per world unit.
    float wheel_rotation_speed = 0.0f;
    /// The four wheels.
    std::vector<tw::Ref<tw::GameObject>> wheels;

    /// How fast a vehicle turns toward its marker, radians per second.
    static constexpr float kTurnRate = 2.0f;
    /// How long after a lap every marker shows again, seconds of game time.
    static constexpr double kShowAgainAfter = 3.0;

    static void describe(tw::TypeBuilder<Traffic>& t) {
        t.field("speed", &Traffic::speed)
            .field("waypoints", &Traffic::waypoints)
            .field("i", &Traffic::i)
            .field("wheel_rotation_speed", &Traffic::wheel_rotation_speed)
            .field("wheels", &Traffic::wheels);
    }

protected:
    void start() override;
    void update() override;
    void onTriggerEnter(tw::Collider& other) override;

private:
    tw::Routine showMarkersLater();
};
