#pragma once
// The car-controller kit's settings, one set per engine: where the vehicles take their inputs
// from, whether engines keep running when the driver leaves, and the rates of the on-screen
// controls.
namespace tw {
class Engine;
}

struct CarSettings {
    enum class ControllerType {
        Keyboard,  // the keyboard drives
        Mobile,    // the scene's on-screen control set drives (a keyboard, when there is one, too)
        Custom,    // code writes the vehicles' inputs
    };

    ControllerType controllerType = ControllerType::Mobile;
    /// When true, a vehicle's engine keeps running after its driver has left.
    bool keepEnginesAlive = false;
    /// How fast a held control rises toward 1, and a released one falls back to 0, per second.
    float buttonSensitivity = 3.0f;
    float buttonGravity = 5.0f;

    /// The settings of `engine`; made with the defaults on first use.
    static CarSettings& of(tw::Engine& engine);
};

/// `value` moved toward `goal` over `dt` seconds without passing it: at `rise` per second while it
/// grows away from 0 toward the goal, at `fall` per second otherwise (settling back toward 0, or
/// crossing over to the other side).
float rampToward(float value, float goal, float rise, float fall, float dt);
