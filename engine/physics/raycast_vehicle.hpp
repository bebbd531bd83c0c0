#pragma once
// A wheeled vehicle on a rigid body, on Bullet's raycast vehicle. Each wheel is a ray cast down
// from its mount on the body: the suspension pushes the body up from the ground the ray meets,
// and the wheel's drive force, brake and grip push it along that ground. The body keeps its own
// colliders for everything else (hitting walls, resting on its belly).
//
// The vehicle takes part in the simulation of the engine's Bullet world while `sync`, called
// before each physics step, finds its body in that world; a body that is disabled, destroyed or
// kinematic is left alone. Wheel inputs set between steps take effect in the next step.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace tw {

class Rigidbody;

/// One wheel: where it hangs and how its suspension and tyre behave.
struct WheelSetup {
    /// The top of the suspension, in the body's frame (its position and rotation, without scale).
    glm::vec3 mount{0.0f};
    float radius = 0.4f;
    /// Rest length of the suspension, from the mount to the wheel's centre.
    float suspensionLength = 0.3f;
    /// Spring rate per unit of body mass (1/s²); four wheels at 20 sag about g / 80.
    float suspensionStiffness = 20.0f;
    /// Damping per unit of body mass (1/s) while the spring compresses and while it extends.
    float dampingCompression = 4.4f;
    float dampingRelaxation = 2.3f;
    /// Tyre friction coefficient: the grip is the wheel's load times this.
    float grip = 2.0f;
    /// How much side forces tip the body (0: not at all, 1: fully).
    float rollInfluence = 0.1f;
};

/// A wheel as the last step left it.
struct WheelState {
    bool grounded = false;
    /// Revolutions per minute, positive rolling forward.
    float rpm = 0.0f;
    /// Degrees rolled since the start, positive forward.
    float rotation = 0.0f;
    /// Steering angle in degrees, positive to the right.
    float steering = 0.0f;
    /// Suspension length now (its rest length while in the air).
    float suspensionLength = 0.0f;
    /// 1 while the tyre rolls, toward 0 as it slides.
    float skid = 1.0f;
    /// World position of the wheel's centre and of its contact with the ground.
    glm::vec3 center{0.0f};
    glm::vec3 contactPoint{0.0f};
};

class RaycastVehicle {
public:
    /// A vehicle on `body` with `wheels`, in the engine of `body`. It joins the simulation at the
    /// first `sync`.
    RaycastVehicle(Rigidbody& body, std::vector<WheelSetup> wheels);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// Joins the engine's Bullet world when the body is in it, follows the body when the world
    /// has made it anew, and leaves when the body or the world is gone. Call it before each step.
    void sync();
    /// Leaves the simulation until the next `sync`.
    void detach();
    /// True while the vehicle takes part in the simulation.
    bool attached() const;

    /// Called inside every simulated step with the step's length, just before the wheels' forces
    /// are worked out: the place to set this step's inputs. An exception is logged and ends the
    /// call only.
    void onStep(std::function<void(double dt)> handler);
    /// Called inside every simulated step once the wheels have moved: the wheel states are new.
    void onStepped(std::function<void()> handler);

    std::size_t wheelCount() const;
    /// Steering angle of `wheel` in degrees, positive to the right.
    void setSteering(std::size_t wheel, float degrees);
    /// Force along the ground at `wheel`, in newtons; negative drives backwards.
    void setDriveForce(std::size_t wheel, float newtons);
    /// Braking force at `wheel`, in newtons (applied only while its drive force is 0).
    void setBrakeForce(std::size_t wheel, float newtons);
    /// The state of `wheel` after the last step. Out-of-range wheels throw SceneSetupError.
    WheelState wheel(std::size_t wheel) const;
    /// Puts every suspension at rest and stops the wheels: after the vehicle was placed anew.
    void resetWheels();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw
