#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/raycast.hpp"
#include "game/gameflow/finish_triggers.hpp"
#include "game/gameflow/finishpoint.hpp"
#include "game/gameflow/gameplay_hud.hpp"
#include "game/gameflow/traffic.hpp"
#include "game/missions/look_at_target.hpp"
#include "kits/carcontroller/car_controller.hpp"

namespace tw {
namespace {

// Steering: no key within this angle of the target, degrees.
constexpr float kSteerDeadband = 2.0f;
// Turns sharper than this are taken at `kTurnSpeed`, degrees and units per second.
constexpr float kSharpTurn = 35.0f;
constexpr float kTurnSpeed = 4.0f;
// A parking zone is approached at this speed per unit of distance left, never below the crawl.
constexpr float kParkingSlope = 0.35f;
constexpr float kCrawl = 1.5f;
// Below this forward speed the brake key would drive backwards, so it is let go.
constexpr float kReverseBelow = 0.6f;
// Traffic: how far ahead in time the ship looks, the step of the look, the closest the centres
// may come, the speed the ship is assumed to move on at, and how long a hold outlasts the danger.
constexpr float kTrafficHorizon = 3.0f;
constexpr float kTrafficStep = 0.1f;
constexpr float kTrafficClearance = 8.0f;
constexpr float kAssumedSpeed = 3.0f;
constexpr int kHoldFrames = 30;
// A traffic vehicle meeting the ship this far behind its centre would touch the stern: holding
// back cannot avoid it, so it does not hold the ship.
constexpr float kSternReach = -2.0f;
// Obstacles: the ray starts this high above the ship's centre and looks this far beyond the
// braking distance (braking at `kBrakingDecel`); the ship crawls while one is there.
constexpr float kRayHeight = 0.5f;
constexpr float kObstacleMargin = 4.0f;
constexpr float kBrakingDecel = 5.0f;
constexpr float kObstacleSpeed = 2.0f;

/// `v` on the water plane, unit length; `fallback` when nothing is left.
glm::vec3 flatDirection(glm::vec3 v, glm::vec3 fallback = glm::vec3(0, 0, 1)) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

bool shown(const Ref<GameObject>& o) { return o.get() != nullptr && o.get()->activeInHierarchy(); }

/// Where the level wants the ship now: the guiding arrow's checkpoint while one is shown, else
/// the finish line or the parking zone; null when there is nothing left to reach.
GameObject* currentTarget(Engine& engine) {
    if (const lookAtPointer* arrow = engine.findObjectOfType<lookAtPointer>(); arrow != nullptr && shown(arrow->target))
        return arrow->target.get();
    if (finishpoint* parking = engine.findObjectOfType<finishpoint>()) return &parking->gameObject();
    if (completelevel* line = engine.findObjectOfType<completelevel>()) return &line->gameObject();
    return nullptr;
}

}  // namespace

void Autopilot::hold(bool up, bool down, bool left, bool right) {
    Input& in = engine_.input();
    const auto set = [&](const char* key, bool& held, bool want) {
        if (held != want) in.setKey(key, want);
        held = want;
    };
    set("Up", up_, up);
    set("Down", down_, down);
    set("Left", left_, left);
    set("Right", right_, right);
}

bool Autopilot::trafficAhead(glm::vec3 position, glm::vec3 forward, float speed) const {
    const glm::vec3 ship = flat(position);
    const glm::vec3 shipVelocity = forward * std::max(speed, kAssumedSpeed);
    for (const Traffic* t : engine_.findObjectsOfType<Traffic>()) {
        if (!t->isActiveAndEnabled()) continue;
        const glm::vec3 other = flat(t->transform().position());
        const glm::vec3 otherVelocity = flatDirection(t->transform().forward()) * t->speed;
        for (float s = 0.0f; s <= kTrafficHorizon; s += kTrafficStep) {
            const glm::vec3 gap = (other + otherVelocity * s) - (ship + shipVelocity * s);
            if (glm::length(gap) >= kTrafficClearance) continue;
            if (glm::dot(gap, forward) > kSternReach) return true;
            break;
        }
    }
    return false;
}

bool Autopilot::obstacleAhead(glm::vec3 position, glm::vec3 forward, float reach) const {
    const auto hit = raycast(engine_, position + glm::vec3(0, kRayHeight, 0), forward, reach);
    return hit && hit->collider != nullptr && hit->collider->gameObject().compareTag("Obstacle");
}

void Autopilot::step() {
    Gameplayhud* hud = engine_.findObjectOfType<Gameplayhud>();
    CarController* ship = engine_.findObjectOfType<CarController>();
    if (hud == nullptr || ship == nullptr) return hold(false, false, false, false);
    if (shown(hud->Objectivedialog)) hud->CloseObjectiveDialog();

    const float speed = ship->speed();
    const auto stop = [&] { hold(false, speed > kReverseBelow, false, false); };
    // The level is over once the finish hid the on-screen controls or an outcome panel shows.
    const bool over = !shown(hud->controls) || shown(hud->LevelComplete) || shown(hud->LevelFail);
    GameObject* target = over ? nullptr : currentTarget(engine_);
    if (target == nullptr || !ship->canControl) return stop();

    const glm::vec3 position = ship->transform().position();
    const glm::vec3 forward = flatDirection(ship->transform().forward());
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 toTarget = flat(target->transform().position() - position);
    const float distance = glm::length(toTarget);
    const float angle = glm::degrees(std::atan2(glm::dot(right, toTarget), glm::dot(forward, toTarget)));

    float wanted = ship->maxSpeed;
    if (target->getComponent<finishpoint>() != nullptr) wanted = std::clamp(distance * kParkingSlope, kCrawl, wanted);
    if (std::abs(angle) > kSharpTurn) wanted = std::min(wanted, kTurnSpeed);
    const float reach = speed * speed / (2.0f * kBrakingDecel) + kObstacleMargin;
    if (obstacleAhead(position, forward, reach)) wanted = std::min(wanted, kObstacleSpeed);
    if (trafficAhead(position, forward, speed)) holdFrames_ = kHoldFrames;
    if (holdFrames_ > 0) {
        --holdFrames_;
        wanted = 0.0f;
    }

    const bool up = wanted > 0.0f && speed < wanted;
    const bool down = !up && speed > wanted + 0.8f && speed > kReverseBelow;
    hold(up, down, angle < -kSteerDeadband, angle > kSteerDeadband);
}

}  // namespace tw
