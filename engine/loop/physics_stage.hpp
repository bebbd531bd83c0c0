#pragma once
// The physics simulation as the engine's frame runs it. Each physics step the engine runs the
// components' fixedUpdate, then `step`, then `deliverEvents`, then the routines that wait for the
// step. engine/physics implements it (PhysicsWorld); the engine knows physics through it alone.
namespace tw {

class PhysicsWorld;

class PhysicsStage {
public:
    virtual ~PhysicsStage() = default;
    /// Simulates one step of `dt` seconds.
    virtual void step(double dt) = 0;
    /// Sends the step's trigger and contact events to the components of the objects involved.
    virtual void deliverEvents() = 0;
    /// The world behind this stage: what colliders, bodies and ray casts use.
    virtual PhysicsWorld& world() = 0;
};

}  // namespace tw
