#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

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
// The forecast drives traffic vehicles as they drive themselves, in this many steps per step
// of the look.
constexpr float kTrafficTurnRate = Traffic::kTurnRate;
constexpr float kMarkersShownAgain = static_cast<float>(Traffic::kShowAgainAfter);
constexpr int kForecastSubsteps = 6;
// A traffic vehicle this far behind the ship's centre is behind it: it does not count against
// going on. Going on or keeping the speed must leave this much room to spare (a forecast
// cannot know when the markers of an earlier lap show again).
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

glm::vec3 rightOf(glm::vec3 heading) { return {heading.z, 0.0f, -heading.x}; }

/// A box on the water plane: its centre, its heading (unit length) and its half sizes across
/// (x) and along (y) the heading.
struct FlatBox {
    glm::vec3 centre, heading;
    glm::vec2 half;
};

/// Whether two boxes on the water plane overlap: no side of either separates them.
bool overlaps(const FlatBox& a, const FlatBox& b) {
    const auto extent = [](const FlatBox& box, glm::vec3 axis) {
        return box.half.x * std::abs(glm::dot(rightOf(box.heading), axis)) + box.half.y * std::abs(glm::dot(box.heading, axis));
    };
    const glm::vec3 gap = b.centre - a.centre;
    for (const glm::vec3 axis : {rightOf(a.heading), a.heading, rightOf(b.heading), b.heading})
        if (std::abs(glm::dot(gap, axis)) > extent(a, axis) + extent(b, axis)) return false;
    return true;
}

/// The water-plane footprint of the collider on `object`, in the object's own axes (scaled): its
/// offset from the object's position and its half sizes; a sphere or capsule counts as its
/// bounding box, an object without a collider as a point.
struct Footprint {
    glm::vec2 offset{0.0f}, half{0.0f};

    static Footprint of(const GameObject& object) {
        const Collider* collider = object.getComponent<Collider>();
        if (collider == nullptr) return {};
        const ColliderGeometry g = collider->geometry();
        glm::vec3 half = g.size * 0.5f;
        if (g.kind != ColliderGeometry::Kind::Box) half = glm::vec3(g.radius);
        if (g.kind == ColliderGeometry::Kind::Capsule) half[g.axis] = std::max(g.radius, g.height * 0.5f);
        const glm::vec3 scale = glm::abs(object.transform().lossyScale());
        return {glm::vec2(g.center.x, g.center.z) * glm::vec2(scale.x, scale.z), glm::vec2(half.x, half.z) * glm::vec2(scale.x, scale.z)};
    }
    /// This footprint on an object at `position` heading along `heading`.
    FlatBox at(glm::vec3 position, glm::vec3 heading) const {
        return {position + rightOf(heading) * offset.x + heading * offset.y, heading, half};
    }
};

/// `heading` turned toward `to` on the water plane by at most `radians`.
glm::vec3 turnToward(glm::vec3 heading, glm::vec3 to, float radians) {
    const float off = std::atan2(glm::dot(to, rightOf(heading)), glm::dot(to, heading));
    const float turn = std::clamp(off, -radians, radians);
    const float c = std::cos(turn), s = std::sin(turn);
    return flatDirection(heading * c + rightOf(heading) * s, heading);
}

/// Where the traffic vehicle `t` will be in the next seconds, one centre on the water plane per
/// look step from now on, driven as it drives itself: ahead at its speed, turning toward its
/// marker at its turn rate, on to the next marker when it touches a shown one; a lap shows
/// marker 0 at once and the others a little later.
std::vector<glm::vec3> trafficForecast(const Traffic& t) {
    std::vector<glm::vec3> path;
    glm::vec3 at = flat(t.transform().position());
    glm::vec3 heading = flatDirection(t.transform().forward());
    path.push_back(at);
    const GameObject* loop = t.waypoints.get();
    const std::size_t count = loop != nullptr ? loop->childCount() : 0;
    const float dt = kTrafficStep / static_cast<float>(kForecastSubsteps);
    const int steps = static_cast<int>(std::lround(kTrafficHorizon / kTrafficStep));
    if (count == 0) {
        for (int step = 1; step <= steps; ++step) path.push_back(at + heading * t.speed * kTrafficStep * static_cast<float>(step));
        return path;
    }
    // The markers as the vehicle meets them: where they stand (the vehicle steers for that),
    // their trigger, from when they are shown (those hidden now show again within the lap's
    // delay; counted as shown) and whether the vehicle is inside one (it enters only from
    // outside).
    struct Marker {
        glm::vec3 position;
        FlatBox box;
        float shownFrom = 0.0f;
        bool inside = false;
    };
    const Footprint hull = Footprint::of(t.gameObject());
    std::vector<Marker> markers;
    for (std::size_t m = 0; m < count; ++m) {
        const GameObject& marker = loop->child(m);
        const glm::vec3 position = flat(marker.transform().position());
        Marker seen{position, Footprint::of(marker).at(position, flatDirection(marker.transform().forward()))};
        seen.inside = overlaps(hull.at(at, heading), seen.box);
        markers.push_back(seen);
    }
    std::size_t next = static_cast<std::size_t>(std::max(t.i, 0)) % count;
    float now = 0.0f;
    for (int step = 1; step <= steps; ++step) {
        for (int sub = 0; sub < kForecastSubsteps; ++sub) {
            now += dt;
            at += heading * t.speed * dt;
            heading = turnToward(heading, markers[next].position - at, kTrafficTurnRate * dt);
            const FlatBox body = hull.at(at, heading);
            for (std::size_t m = 0; m < count; ++m) {
                Marker& marker = markers[m];
                const bool touching = marker.shownFrom <= now && overlaps(body, marker.box);
                if (touching && !marker.inside) {
                    marker.shownFrom = std::numeric_limits<float>::infinity();
                    if (++next == count) {
                        next = 0;
                        for (Marker& other : markers) other.shownFrom = std::min(other.shownFrom, now + kMarkersShownAgain);
                        markers[0].shownFrom = now;
                    }
                }
                marker.inside = touching;
            }
        }
        path.push_back(at);
    }
    return path;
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

float Autopilot::closestTraffic(const TrafficForecasts& traffic, glm::vec3 position, glm::vec3 forward, float speed, float top,
                               Pace pace) {
    const glm::vec3 ship = flat(position);
    const glm::vec3 right = rightOf(forward);
    float closest = std::numeric_limits<float>::infinity();
    for (const std::vector<glm::vec3>& path : traffic) {
        for (std::size_t step = 0; step < path.size(); ++step) {
            const float s = kTrafficStep * static_cast<float>(step);
            const glm::vec3 gap = path[step] - (ship + forward * shipTravel(speed, top, s, pace));
            const float along = glm::dot(gap, forward);
            if (pace != Pace::Hold && along < kSternReach) continue;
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
    const glm::vec3 right = rightOf(forward);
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
    TrafficForecasts traffic;
    for (const Traffic* t : engine_.findObjectsOfType<Traffic>())
        if (t->isActiveAndEnabled()) traffic.push_back(trafficForecast(*t));
    const float goOn = closestTraffic(traffic, position, forward, speed, wanted, Pace::Go);
    if (goOn < kTrafficSlack) {
        if (closestTraffic(traffic, position, forward, speed, wanted, Pace::Keep) >= kTrafficSlack) wanted = std::min(wanted, speed);
        else if (closestTraffic(traffic, position, forward, speed, wanted, Pace::Hold) >= goOn) holdFrames_ = kHoldFrames;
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
