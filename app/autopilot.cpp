#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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
// Traffic: how far ahead in time the ship looks and the step of the look, how close a vehicle's
// centre may come along the ship's heading and across it (the two hulls' half lengths and a
// margin), the ship's acceleration and braking assumed for going on and for holding
// back, and how long a hold outlasts the danger.
constexpr float kTrafficHorizon = 4.0f;
constexpr float kTrafficStep = 0.1f;
constexpr float kClearAlong = 7.6f;
constexpr float kClearAcross = 5.6f;
constexpr float kGoAccel = 4.0f;
constexpr float kHoldDecel = 5.0f;
constexpr int kHoldFrames = 10;
// A traffic vehicle this far behind the ship's centre is behind it: it does not count against
// going on. Going on or keeping the speed must leave this much room to spare (the traffic's
// turns are not followed exactly).
constexpr float kSternReach = -4.5f;
constexpr float kTrafficSlack = 0.5f;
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

/// Where the traffic vehicle `t` will be `seconds` from now, following its marker loop (corners
/// cut sharp) from the marker it drives to.
glm::vec3 trafficAt(const Traffic& t, float seconds) {
    glm::vec3 at = flat(t.transform().position());
    const GameObject* loop = t.waypoints.get();
    const std::size_t markers = loop != nullptr ? loop->childCount() : 0;
    if (markers == 0 || t.speed <= 0.0f) return at + flatDirection(t.transform().forward()) * t.speed * seconds;
    float travel = t.speed * seconds;
    std::size_t next = static_cast<std::size_t>(std::max(t.i, 0)) % markers;
    for (std::size_t legs = 0; legs <= markers && travel > 0.0f; ++legs) {
        const glm::vec3 goal = flat(loop->child(next).transform().position());
        const float leg = glm::length(goal - at);
        if (leg >= travel) return at + (goal - at) * (travel / leg);
        travel -= leg;
        at = goal;
        next = (next + 1) % markers;
    }
    return at;
}

/// How far the ship, now at `speed`, has gone after `seconds`: going on (accelerating up to
/// `top`), keeping its speed, or holding back (braking to a stop).
float shipTravel(float speed, float top, float seconds, Autopilot::Pace pace) {
    if (pace == Autopilot::Pace::Keep) return speed * seconds;
    if (pace == Autopilot::Pace::Go) {
        const float reach = std::max(top - speed, 0.0f) / kGoAccel;  // when the top speed is reached
        const float accelerating = std::min(seconds, reach);
        return speed * accelerating + 0.5f * kGoAccel * accelerating * accelerating + top * (seconds - accelerating);
    }
    const float stopping = std::min(seconds, std::max(speed, 0.0f) / kHoldDecel);
    return speed * stopping - 0.5f * kHoldDecel * stopping * stopping;
}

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

float Autopilot::closestTraffic(glm::vec3 position, glm::vec3 forward, float speed, float top, Pace pace) const {
    const glm::vec3 ship = flat(position);
    float closest = std::numeric_limits<float>::infinity();
    for (const Traffic* t : engine_.findObjectsOfType<Traffic>()) {
        if (!t->isActiveAndEnabled()) continue;
        for (float s = 0.0f; s <= kTrafficHorizon; s += kTrafficStep) {
            const glm::vec3 gap = trafficAt(*t, s) - (ship + forward * shipTravel(speed, top, s, pace));
            const float along = glm::dot(gap, forward);
            if (pace != Pace::Hold && along < kSternReach) continue;
            const glm::vec3 right(forward.z, 0.0f, -forward.x);
            closest = std::min(closest, std::max(std::abs(along) - kClearAlong, std::abs(glm::dot(gap, right)) - kClearAcross));
        }
    }
    return closest;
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
    // Traffic: go on while that stays clear of every vehicle, else keep the speed while that
    // does, else hold back, unless holding back would come closer to one than going on.
    const float goOn = closestTraffic(position, forward, speed, wanted, Pace::Go);
    if (goOn < kTrafficSlack) {
        if (closestTraffic(position, forward, speed, wanted, Pace::Keep) >= kTrafficSlack) wanted = std::min(wanted, speed);
        else if (closestTraffic(position, forward, speed, wanted, Pace::Hold) >= goOn) holdFrames_ = kHoldFrames;
    }
    if (holdFrames_ > 0) {
        --holdFrames_;
        wanted = 0.0f;
    }

    const bool up = wanted > 0.0f && speed < wanted;
    const bool down = !up && speed > wanted + 0.8f && speed > kReverseBelow;
    hold(up, down, angle < -kSteerDeadband, angle > kSteerDeadband);
}

}  // namespace tw
