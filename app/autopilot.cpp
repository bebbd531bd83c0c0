#include "app/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/gameflow/level/completelevel.hpp"
#include "game/gameflow/level/finishpoint.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/gameflow/level/traffic.hpp"
#include "game/missions/look_at_target.hpp"
#include "kits/carcontroller/car_controller.hpp"

namespace tw {
namespace {

// Steering: no key within this angle of the target, degrees; the heading looked ahead to,
// seconds at the present rate of turn.
constexpr float kSteerDeadband = 2.0f;
constexpr float kSteerLead = 0.35f;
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
// A forecast is kept for one look step (traffic drives the same way every time, so the
// forecast still holds) and therefore reaches that much beyond the look.
constexpr float kForecastSpan = kTrafficHorizon + kTrafficStep;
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
// A ship that goes on throttling below this speed for this long is pinned against an obstacle
// (its bow on a rock, say): it backs off for a while and takes the way again from there.
constexpr float kStuckBelow = 0.5f;
constexpr float kStuckAfter = 1.5f;
constexpr float kBackingTime = 1.6f;

/// `v` on the water plane, unit length; `fallback` when nothing is left.
glm::vec3 flatDirection(glm::vec3 v, glm::vec3 fallback = glm::vec3(0, 0, 1)) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 rightOf(glm::vec3 heading) { return {heading.z, 0.0f, -heading.x}; }

/// A box on the water plane: its centre, its heading (unit length), its half sizes across (x)
/// and along (y) the heading, and the radius of the circle around it.
struct FlatBox {
    glm::vec3 centre, heading;
    glm::vec2 half;
    float radius;
};

/// Whether two boxes on the water plane overlap: no side of either separates them.
bool overlaps(const FlatBox& a, const FlatBox& b) {
    const auto extent = [](const FlatBox& box, glm::vec3 axis) {
        return box.half.x * std::abs(glm::dot(rightOf(box.heading), axis)) + box.half.y * std::abs(glm::dot(box.heading, axis));
    };
    const glm::vec3 gap = b.centre - a.centre;
    const float reach = a.radius + b.radius;  // boxes whose circles are apart cannot meet
    if (glm::dot(gap, gap) > reach * reach) return false;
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
        return {position + rightOf(heading) * offset.x + heading * offset.y, heading, half, glm::length(half)};
    }
};

/// A turn of at most some angle, as its cosine and sine (worked out once, not per step).
struct TurnLimit {
    float cos, sin;
    explicit TurnLimit(float radians) : cos(std::cos(radians)), sin(std::sin(radians)) {}
};

/// `heading` (unit length, on the water plane) turned toward `to` on the water plane by at
/// most `limit`: facing `to` when that is within the limit, else turned by the whole limit
/// toward its side.
glm::vec3 turnToward(glm::vec3 heading, glm::vec3 to, TurnLimit limit) {
    const glm::vec3 right = rightOf(heading);
    const float ahead = glm::dot(to, heading), side = glm::dot(to, right);
    const float length = std::sqrt(ahead * ahead + side * side);
    if (length < 1e-6f) return heading;
    if (ahead >= length * limit.cos) return (heading * ahead + right * side) / length;
    return heading * limit.cos + right * (side < 0.0f ? -limit.sin : limit.sin);
}

/// The markers of a loop as a forecast vehicle meets them: where they stand (the vehicle steers
/// for that), their trigger, from when they are shown (those hidden now show again within the
/// lap's delay; counted as shown) and whether the vehicle is inside one (it enters only from
/// outside).
struct ForecastMarker {
    glm::vec3 position;
    FlatBox box;
    float shownFrom = 0.0f;
    bool inside = false;
};

/// Where the traffic vehicle `t` will be over the look and the time a forecast is kept, into
/// `path`: one centre on the water plane per forecast step from now on, driven as it drives
/// itself: ahead at its speed, turning toward its marker at its turn rate, on to the next marker
/// when it touches a shown one; a lap shows marker 0 at once and the others a little later.
void trafficForecast(const Traffic& t, std::vector<glm::vec3>& path) {
    path.clear();
    glm::vec3 at = flat(t.transform().position());
    glm::vec3 heading = flatDirection(t.transform().forward());
    path.push_back(at);
    const GameObject* loop = t.waypoints.get();
    const std::size_t count = loop != nullptr ? loop->childCount() : 0;
    const float dt = kTrafficStep / static_cast<float>(kForecastSubsteps);
    const TurnLimit turn(kTrafficTurnRate * dt);
    const int steps = static_cast<int>(std::lround(kForecastSpan / kTrafficStep));
    if (count == 0) {
        for (int step = 1; step <= steps * kForecastSubsteps; ++step) path.push_back(at + heading * t.speed * dt * static_cast<float>(step));
        return;
    }
    const Footprint hull = Footprint::of(t.gameObject());
    std::vector<ForecastMarker> markers;
    markers.reserve(count);
    for (std::size_t m = 0; m < count; ++m) {
        const GameObject& marker = loop->child(m);
        const glm::vec3 position = flat(marker.transform().position());
        ForecastMarker seen{position, Footprint::of(marker).at(position, flatDirection(marker.transform().forward()))};
        seen.inside = overlaps(hull.at(at, heading), seen.box);
        markers.push_back(seen);
    }
    std::size_t next = static_cast<std::size_t>(std::max(t.i, 0)) % count;
    float now = 0.0f;
    for (int step = 1; step <= steps; ++step) {
        for (int sub = 0; sub < kForecastSubsteps; ++sub) {
            now += dt;
            at += heading * t.speed * dt;
            heading = turnToward(heading, markers[next].position - at, turn);
            const FlatBox body = hull.at(at, heading);
            for (std::size_t m = 0; m < count; ++m) {
                ForecastMarker& marker = markers[m];
                const bool touching = marker.shownFrom <= now && overlaps(body, marker.box);
                if (touching && !marker.inside) {
                    marker.shownFrom = std::numeric_limits<float>::infinity();
                    if (++next == count) {
                        next = 0;
                        for (ForecastMarker& other : markers) other.shownFrom = std::min(other.shownFrom, now + kMarkersShownAgain);
                        markers[0].shownFrom = now;
                    }
                }
                marker.inside = touching;
            }
            path.push_back(at);
        }
    }
}

/// Whether the traffic vehicle `t` could come close enough to count within the look while a
/// forecast is kept: a ship at `ship` going at most `shipSpeed` and the vehicle heading straight
/// for each other close no more than their speeds times that time. A vehicle beyond that stays clear of the ship's
/// box with room to spare at every step whatever the pace, so leaving it out changes no choice.
bool withinReach(const Traffic& t, glm::vec3 ship, float shipSpeed) {
    const float box = std::hypot(kClearAlong + kTrafficSlack, kClearAcross + kTrafficSlack) + 1.0f;
    const float reach = (std::abs(t.speed) + shipSpeed) * kForecastSpan + box;
    return glm::length(flat(t.transform().position()) - ship) <= reach;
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

const Autopilot::TrafficForecasts& Autopilot::trafficNow(glm::vec3 ship, float shipSpeed) {
    // The lists here keep their room from frame to frame: a frame allocates nothing (a new
    // forecast, every look step, a list of the loop's markers).
    activeVehicles_.clear();
    for (const Traffic* t : engine_.findObjectsOfType<Traffic>())
        if (t->isActiveAndEnabled()) activeVehicles_.push_back(t);
    const double now = engine_.time().time();
    const double age = now - forecastTime_;
    if (!forecastMade_ || activeVehicles_ != forecastVehicles_ || age < 0.0 || age >= kTrafficStep - 1e-4) {
        forecastVehicles_.assign(activeVehicles_.begin(), activeVehicles_.end());
        forecastCount_ = 0;
        for (const Traffic* t : activeVehicles_) {
            if (!withinReach(*t, ship, shipSpeed)) continue;
            if (forecastCount_ == forecastPaths_.size()) forecastPaths_.emplace_back();
            trafficForecast(*t, forecastPaths_[forecastCount_++]);
        }
        forecastTime_ = now;
        forecastMade_ = true;
    }
    // The kept forecasts, read from this frame on, one centre per look step.
    const double forecastStep = kTrafficStep / kForecastSubsteps;
    const auto from = static_cast<std::size_t>(std::lround((now - forecastTime_) / forecastStep));
    const auto looks = static_cast<std::size_t>(std::lround(kTrafficHorizon / kTrafficStep));
    looks_.resize(forecastCount_);
    for (std::size_t v = 0; v < forecastCount_; ++v) {
        const std::vector<glm::vec3>& path = forecastPaths_[v];
        std::vector<glm::vec3>& look = looks_[v];
        look.resize(looks + 1);
        for (std::size_t k = 0; k <= looks; ++k) look[k] = path[std::min(from + k * kForecastSubsteps, path.size() - 1)];
    }
    return looks_;
}

bool Autopilot::obstacleAhead(glm::vec3 position, glm::vec3 forward, float reach) const {
    const auto hit = raycast(engine_, position + glm::vec3(0, kRayHeight, 0), forward, reach);
    return hit && hit->collider != nullptr && hit->collider->gameObject().compareTag("Obstacle");
}

void Autopilot::step() {
    if (farm_.applies()) return farm_.step();
    Gameplayhud* hud = engine_.findObjectOfType<Gameplayhud>();
    CarController* ship = engine_.findObjectOfType<CarController>();
    if (hud == nullptr || ship == nullptr) return hold(false, false, false, false);
    // The objective closes through its Play button, as a player closes it: the countdown starts.
    if (shown(hud->Objectivedialog)) {
        if (Button* play = hud->Objectivedialog->getComponentInChildren<Button>()) pointerTap(play->gameObject());
        else hud->CloseObjectiveDialog();
    }

    const float speed = ship->speed();
    const auto stop = [&] { hold(false, speed > kReverseBelow, false, false); };
    // The ship waits while its on-screen controls are hidden (the opening cut-scene, the
    // fisherman at work) and the level is over once the finish hid them or an outcome panel shows.
    const bool over = !shown(hud->controls) || shown(hud->LevelComplete) || shown(hud->LevelFail);
    GameObject* target = over ? nullptr : currentTarget(engine_);
    if (target == nullptr || !ship->canControl) return stop();

    const glm::vec3 position = ship->transform().position();
    const glm::vec3 forward = flatDirection(ship->transform().forward());
    const glm::vec3 right = rightOf(forward);
    // Steered along the charted way round the banks and obstacles, not straight at the target.
    const WaterRoute::Aim aim = route_.aim(engine_, hud->gameObject(), *target, position, forward, speed);
    const glm::vec3 toTarget = flat(aim.point - position);
    const float distance = aim.remaining;
    const float angle = glm::degrees(std::atan2(glm::dot(right, toTarget), glm::dot(forward, toTarget)));

    float wanted = std::min(ship->maxSpeed, aim.speedLimit);
    if (target->getComponent<finishpoint>() != nullptr) wanted = std::clamp(distance * kParkingSlope, kCrawl, wanted);
    if (std::abs(angle) > kSharpTurn) wanted = std::min(wanted, kTurnSpeed);
    const float reach = speed * speed / (2.0f * kBrakingDecel) + kObstacleMargin;
    if (obstacleAhead(position, forward, reach)) wanted = std::min(wanted, kObstacleSpeed);
    // Traffic: go on while that stays clear of every vehicle, else keep the speed while that
    // does, else hold back, unless holding back would come closer to one than going on.
    const TrafficForecasts& traffic = trafficNow(flat(position), std::max(std::abs(speed), ship->maxSpeed));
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
    if (backOff(up, speed)) return hold(false, true, false, false);
    // The rudder is steered for where the heading will be a moment from now at the present rate
    // of turn, so a turn is eased off before it overshoots.
    const float steer = angle - turnRate(forward) * kSteerLead;
    hold(up, down, steer < -kSteerDeadband, steer > kSteerDeadband);
}

float Autopilot::turnRate(glm::vec3 forward) {
    const float dt = static_cast<float>(engine_.time().deltaTime());
    const glm::vec3 last = lastForward_;
    lastForward_ = forward;
    if (dt <= 0.0f || glm::dot(last, last) < 0.5f) return 0.0f;
    return glm::degrees(std::atan2(glm::dot(rightOf(last), forward), glm::dot(last, forward))) / dt;
}

bool Autopilot::backOff(bool throttling, float speed) {
    const float dt = static_cast<float>(engine_.time().deltaTime());
    if (backingFor_ > 0.0f) {
        backingFor_ -= dt;
        return true;
    }
    // Pinned against an obstacle: full ahead and hardly moving for a while.
    stuckFor_ = throttling && std::abs(speed) < kStuckBelow ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ < kStuckAfter) return false;
    stuckFor_ = 0.0f;
    backingFor_ = kBackingTime;
    return true;
}

}  // namespace tw
