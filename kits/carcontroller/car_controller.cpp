/*
 * Turns player inputs into accelerations of a floating body. `update` fills the four inputs each
 * frame; `fixedUpdate` clamps them and applies one linear and one yaw acceleration, without
 * setting the velocity itself. The keyboard's ramps are stored apart from the inputs, so mixing
 * them with the on-screen controls does not feed back into the ramps. `awake` prepares the
 * Rigidbody, because the weight and the levelling here replace its own gravity and tilt.
 */
#include "kits/carcontroller/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/loop/engine.hpp"
#include "kits/carcontroller/car_mobile_controls.hpp"
#include "kits/carcontroller/car_settings.hpp"

namespace {

// Below this forward speed the brake control drives backwards.
constexpr float kReverseBelow = 0.5f;

/// `v` with its vertical part removed and made unit length; `fallback` when nothing is left.
glm::vec3 flat(glm::vec3 v, glm::vec3 fallback) {
    v.y = 0;
    const float length = glm::length(v);
    // A heading that points almost straight up has no usable flat part; the threshold avoids
    // dividing by a length near zero.
    return length > 1e-4f ? v / length : fallback;
}

/// The share of full thrust at `speed` toward `top`: all of it up to 80 % of the top speed, then
/// less and less, none at the top speed.
float taper(float speed, float top) {
    // A top speed of 0 or less turns thrust off that way and keeps the division below from being
    // by zero.
    if (top <= 0.0f) return 0.0f;
    // With top 14 the divisor is 2.8: speed 11.2 gives 1, 12.6 gives 0.5 and 14 gives 0. The lower
    // clamp keeps thrust from becoming a brake above the top speed.
    return std::clamp((top - speed) / (top * 0.2f), 0.0f, 1.0f);
}

float held(const tw::Input& in, const char* a, const char* b) { return in.getKey(a) || in.getKey(b) ? 1.0f : 0.0f; }

}  // namespace

void CarController::describe(tw::TypeBuilder<CarController>& t) {
    t.field("canControl", &CarController::canControl)
        .field("engineRunning", &CarController::engineRunning)
        .field("runEngineAtAwake", &CarController::runEngineAtAwake)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .field("thrust", &CarController::thrust)
        .field("reverseThrust", &CarController::reverseThrust)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("turnRate", &CarController::turnRate)
        .field("rudderSpeed", &CarController::rudderSpeed)
        .field("rudderResponse", &CarController::rudderResponse)
        .field("waterDrag", &CarController::waterDrag)
        .field("handbrakeDrag", &CarController::handbrakeDrag)
        .field("sideGrip", &CarController::sideGrip)
        .field("waterLevel", &CarController::waterLevel)
        .field("buoyancy", &CarController::buoyancy)
        .field("heaveDamping", &CarController::heaveDamping)
        .field("gravity", &CarController::gravity)
        .field("throttleInput", &CarController::throttleInput)
        .field("brakeInput", &CarController::brakeInput)
        .field("steerInput", &CarController::steerInput)
        .field("handbrakeInput", &CarController::handbrakeInput)
        .op("StartEngine", &CarController::StartEngine)
        .op("KillEngine", &CarController::KillEngine);
}

tw::Rigidbody& CarController::body() {
    if (!body_) {
        body_ = gameObject().getComponent<tw::Rigidbody>();
        body_.setLabel("Rigidbody");
    }
    return body_.checked();
}

void CarController::awake() {
    // Only ever switches the engine on: with the flag off, a preset `engineRunning` is kept.
    if (runEngineAtAwake) engineRunning = true;
    if (tw::Rigidbody* rb = gameObject().getComponent<tw::Rigidbody>()) {
        // The water holds the boat up and level; the controller gives it its weight.
        rb->useGravity = false;
        // Roll and pitch are locked, which leaves yaw free for the rudder torque.
        rb->freezeRotationX = rb->freezeRotationZ = true;
    }
}

float CarController::speed() const {
    // This const method cannot fill the cached reference, so before `body` has run it looks the
    // Rigidbody up itself.
    const tw::Rigidbody* rb = body_.get();
    if (rb == nullptr) rb = gameObject().getComponent<tw::Rigidbody>();
    if (rb == nullptr) return 0.0f;
    return glm::dot(rb->velocity(), flat(transform().forward(), glm::vec3(0, 0, 1)));
}

void CarController::update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (!canControl) {
        // The physics step still runs, so the boat coasts down under drag. The key ramps are not
        // cleared and go on from their last values.
        throttleInput = brakeInput = steerInput = handbrakeInput = 0.0f;
        return;
    }
    switch (CarSettings::of(engine()).controllerType) {
        case CarSettings::ControllerType::Keyboard: readKeyboard(dt, false); break;
        case CarSettings::ControllerType::Mobile: {
            // Searched for again whenever the known set is gone or inactive; without one the
            // on-screen share is 0 and the keys still work.
            if (!controls_ || !controls_->isActiveAndEnabled()) controls_ = engine().findObjectOfType<CarMobileControls>();
            const CarMobileControls* c = controls_.get();
            throttleInput = c != nullptr ? c->throttle() : 0.0f;
            brakeInput = c != nullptr ? c->brake() : 0.0f;
            steerInput = c != nullptr ? c->steer() : 0.0f;
            handbrakeInput = c != nullptr ? c->handbrake() : 0.0f;
            // Has to follow the assignments above, since it merges the keys into the values they
            // leave.
            readKeyboard(dt, true);
            break;
        }
        // The inputs are left alone, so what other code wrote last stays in force.
        case CarSettings::ControllerType::Custom: break;
    }
}

void CarController::readKeyboard(float dt, bool combine) {
    const tw::Input& in = engine().input();
    const CarSettings& settings = CarSettings::of(engine());
    const float rise = settings.buttonSensitivity, fall = settings.buttonGravity;
    // Held keys ramp like the on-screen buttons; kept between frames in the key ramps.
    keys_.throttle = rampToward(keys_.throttle, held(in, "Up", "W"), rise, fall, dt);
    keys_.brake = rampToward(keys_.brake, held(in, "Down", "S"), rise, fall, dt);
    // Left and right held together aim at 0, so the steering ramps back to the centre.
    keys_.steer = rampToward(keys_.steer, held(in, "Right", "D") - held(in, "Left", "A"), rise, fall, dt);
    keys_.handbrake = in.getKey("Space") ? 1.0f : 0.0f;
    if (!combine) {
        throttleInput = keys_.throttle;
        brakeInput = keys_.brake;
        steerInput = keys_.steer;
        handbrakeInput = keys_.handbrake;
        return;
    }
    throttleInput = std::max(throttleInput, keys_.throttle);
    brakeInput = std::max(brakeInput, keys_.brake);
    // Steering is signed, so the larger magnitude wins: -0.8 from the keys beats 0.3 on screen,
    // where a plain maximum would favour the right.
    if (std::abs(keys_.steer) > std::abs(steerInput)) steerInput = keys_.steer;
    handbrakeInput = std::max(handbrakeInput, keys_.handbrake);
}

void CarController::fixedUpdate() {
    tw::Rigidbody& rb = body();
    if (rb.isKinematic) return;
    const tw::Transform& t = transform();
    const glm::vec3 forward = flat(t.forward(), glm::vec3(0, 0, 1));
    // The heading turned by a quarter in the water plane: (0, 0, 1) gives (1, 0, 0). It needs no
    // normalising, as `forward` is flat and of unit length.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 v = rb.velocity();
    const float along = glm::dot(v, forward), across = glm::dot(v, right);
    // With the Custom type any value may have been written, so the ranges are enforced here.
    const float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    const float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    const float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    const float steer = std::clamp(steerInput, -1.0f, 1.0f);

    float push = 0.0f;  // along the heading
    // Throttle is tested second and so wins when both are held. With neither held the last
    // direction stays, and a coasting boat keeps its gear.
    if (brake > 0.0f && along <= kReverseBelow) direction_ = -1;
    if (throttle > 0.0f) direction_ = 1;
    if (engineRunning) {
        if (throttle > 0.0f) push += thrust * throttle * taper(along, maxSpeed);
        if (brake > 0.0f) {
            // Above the threshold the braking is constant. Below it the reverse thrust tapers by
            // backward speed, hence the changed sign: 3.6 backwards with a top of 4 leaves half
            // the thrust.
            if (along > kReverseBelow) push -= brakeDeceleration * brake;
            else push -= reverseThrust * brake * taper(-along, maxReverseSpeed);
        }
    }
    // `along` is signed, so drag opposes motion both ways. It also sets the real limit: at the
    // default values full throttle settles near 13.1, where the tapered thrust equals the drag,
    // not at 14.
    push -= along * (waterDrag + handbrake * handbrakeDrag);
    glm::vec3 accel = forward * push - right * (across * sideGrip);
    // The float: pulled back to the water plane from below, falling from above.
    const float depth = waterLevel - t.position().y;
    // No gravity is added below the plane, so the spring comes to rest at the water level itself.
    // At the default values, 0.5 under and not moving vertically gives 6 upward.
    accel.y = (depth >= 0.0f ? buoyancy * depth : -gravity) - heaveDamping * v.y;
    rb.addForce(accel, tw::ForceMode::Acceleration);

    // The rudder works with the water flowing past it: in proportion to the speed up to
    // `rudderSpeed`, reversed when going backwards.
    const float flow = std::clamp(along / rudderSpeed, -1.0f, 1.0f);
    // At speed 2 with `rudderSpeed` 4 the flow is 0.5, so full rudder asks for 25 of the 50
    // degrees per second; at rest it asks for none.
    const float wanted = glm::radians(turnRate) * steer * flow;
    const float yaw = rb.angularVelocity().y;
    // The torque follows the gap between wanted and actual yaw rate, so a centred rudder also
    // stops a turn.
    rb.addTorque(glm::vec3(0.0f, (wanted - yaw) * rudderResponse, 0.0f), tw::ForceMode::Acceleration);
}
