#pragma once
// The vehicle controller of the car-controller kit, here for boats: it drives the Rigidbody on
// its object across a flat water plane. The body floats at `waterLevel` (the controller turns
// the body's own gravity off and keeps it level) and falls back when above it; the engine's
// thrust pushes it along its heading up to the top speed, water drag slows it, the hull's side
// grip turns sideways drift into heading, and the rudder turns it in proportion to its speed
// (the other way round when going backwards). Brake and reverse are one control: it brakes
// while the boat still moves forward and drives backwards once it has (nearly) stopped.
//
// The inputs are read every frame while `canControl`: from the keyboard ("Up"/"W" throttle,
// "Down"/"S" brake and reverse, "Left"/"A", "Right"/"D", "Space" handbrake) and, with the
// Mobile controller type, the scene's on-screen control set; with Custom, code writes them.
// Without a running engine there is no thrust; the rudder and drag still act.
#include "engine/core/ref.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"

class CarMobileControls;

class CarController : public tw::Component {
    TW_COMPONENT(CarController, tw::Component)
public:
    /// Whether the player's inputs reach the vehicle; without it the inputs are 0.
    bool canControl = true;
    /// Whether the engine runs (it gives thrust only then).
    bool engineRunning = false;
    /// Start the engine when the vehicle wakes.
    bool runEngineAtAwake = true;

    // The boat model.
    /// Top speeds forward and backward, units per second.
    float maxSpeed = 14.0f;
    float maxReverseSpeed = 4.0f;
    /// Acceleration at full throttle from rest forward and backward, units per second squared;
    /// it falls off toward the top speed.
    float thrust = 5.0f;
    float reverseThrust = 2.5f;
    /// Deceleration at full brake while still moving forward, units per second squared.
    float brakeDeceleration = 6.0f;
    /// Turn rate at full rudder from `rudderSpeed` on, degrees per second; how fast the turn
    /// rate follows the rudder, per second.
    float turnRate = 50.0f;
    float rudderSpeed = 4.0f;
    float rudderResponse = 3.0f;
    /// Forward speed lost per second per unit of speed, in open water and with the handbrake.
    float waterDrag = 0.12f;
    float handbrakeDrag = 1.5f;
    /// Sideways speed lost per second per unit of sideways speed: low values drift more.
    float sideGrip = 1.5f;
    /// Height of the water plane; spring and damping of the float, per second squared and per
    /// second; the fall above the water, units per second squared.
    float waterLevel = 0.0f;
    float buoyancy = 12.0f;
    float heaveDamping = 4.0f;
    float gravity = 9.81f;

    // The inputs: throttle, brake and handbrake 0..1, steering -1 (left) .. 1 (right).
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;

    /// Starts the engine (the message "StartEngine").
    void StartEngine() { engineRunning = true; }
    /// Stops the engine.
    void KillEngine() { engineRunning = false; }

    /// Signed speed along the heading, units per second (negative backwards).
    float speed() const;
    /// The same in kilometres per hour.
    float speedKmh() const { return speed() * 3.6f; }
    /// 1 while driving forward, -1 while the brake drives it backwards.
    int direction() const { return direction_; }

    static void describe(tw::TypeBuilder<CarController>& t);

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void readKeyboard(float dt, bool combine);
    tw::Rigidbody& body();

    /// The keyboard's demands, ramped like held buttons.
    struct KeyRamps {
        float throttle = 0, brake = 0, steer = 0, handbrake = 0;
    };

    tw::Ref<tw::Rigidbody> body_;
    tw::Ref<CarMobileControls> controls_;
    KeyRamps keys_;
    int direction_ = 1;
};
