#include "app/farm_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/gameflow/level/gameplay_hud.hpp"
#include "game/missions/farm_tasks.hpp"
#include "game/missions/field_planter.hpp"
#include "game/missions/riding_button_handling.hpp"
#include "game/missions/tractor_location.hpp"
#include "kits/vehicledynamics/vehicle_controller.hpp"

namespace tw {
namespace {

// Walking: no turn within this angle of the target, degrees; walk only when facing it within
// the wider one.
constexpr float kWalkDeadband = 3.0f;
constexpr float kWalkCone = 25.0f;
// Driving: steering deadband in degrees; how far ahead on a path the tractor aims, units; the
// speeds on the way, at work and near a tool, units per second (the tools work above 1.5).
constexpr float kSteerDeadband = 3.0f;
constexpr float kBehind = 150.0f;
constexpr float kLookAhead = 4.5f;
constexpr float kTravelSpeed = 7.0f;
constexpr float kWorkSpeed = 5.0f;
constexpr float kToolSpeed = 2.5f;
// A stall: wanting to go but slower than this for this long backs the tractor off for a while.
constexpr float kStallSpeed = 0.3f;
constexpr double kStallTime = 1.5;
constexpr double kBackOff = 1.2;
// Round a field: the path keeps this far inside its zone; the corners' radius.
constexpr float kFieldInset = 5.0f;
constexpr float kCornerRadius = 6.0f;
// The wheat field: lanes beyond its rows so the header passes them all, the header's width,
// how far east of the field the way back runs.
constexpr float kRunIn = 6.0f;
constexpr float kReturnOffset = 12.0f;

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

/// The signed angle in degrees from the heading `forward` to `to` on the ground: positive to the right.
float angleTo(glm::vec3 forward, glm::vec3 to) {
    forward = flat(forward);
    to = flat(to);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    return glm::degrees(std::atan2(glm::dot(right, to), glm::dot(forward, to)));
}

/// A half circle from `from` to `to` (its diameter), bulging toward `side` (a ground direction).
void halfCircle(std::vector<glm::vec3>& out, glm::vec3 from, glm::vec3 to, glm::vec3 side) {
    const glm::vec3 centre = (from + to) * 0.5f;
    const glm::vec3 radius = from - centre;
    const float r = glm::length(radius);
    side = glm::normalize(side) * r;
    for (int i = 1; i < 8; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / 8.0f;
        out.push_back(centre + radius * std::cos(a) + side * std::sin(a));
    }
}

/// A rounded rectangle inside `min`..`max` on the ground, clockwise seen from above (x to the
/// right, z up): round each corner in turn from where the last side arrives.
std::vector<glm::vec3> roundedRectangle(glm::vec3 min, glm::vec3 max, float r) {
    std::vector<glm::vec3> out;
    const struct {
        float cx, cz, from;  // the corner's centre and the angle (degrees from +x toward +z) it starts at
    } corners[4] = {{max.x - r, max.z - r, 90.0f}, {max.x - r, min.z + r, 0.0f}, {min.x + r, min.z + r, -90.0f}, {min.x + r, max.z - r, -180.0f}};
    for (const auto& c : corners)
        for (int i = 0; i <= 4; ++i) {
            const float a = glm::radians(c.from - 22.5f * static_cast<float>(i));
            out.push_back({c.cx + r * std::cos(a), 0.0f, c.cz + r * std::sin(a)});
        }
    return out;
}

}  // namespace

bool FarmAutopilot::applies() const { return engine_.findObjectOfType<FarmTasks>() != nullptr; }

void FarmAutopilot::keys(bool up, bool down, bool left, bool right) {
    Input& in = engine_.input();
    const auto set = [&](bool& held, const char* key, bool want) {
        if (held != want) in.setKey(key, want);
        held = want;
    };
    set(up_, "Up", up);
    set(down_, "Down", down);
    set(left_, "Left", left);
    set(right_, "Right", right);
}

void FarmAutopilot::stick(float turn, float walk) {
    if (turn != turn_) engine_.input().setAxis("Horizontal", turn);
    if (walk != walk_) engine_.input().setAxis("Vertical", walk);
    turn_ = turn;
    walk_ = walk;
}

void FarmAutopilot::walkTo(glm::vec3 target) {
    const RidingButtonHandling* riding = engine_.findObjectOfType<RidingButtonHandling>();
    const Transform& farmer = riding->ThirdPerson->transform();
    const float angle = angleTo(farmer.forward(), target - farmer.position());
    const float turn = std::abs(angle) < kWalkDeadband ? 0.0f : std::clamp(angle / 30.0f, -1.0f, 1.0f);
    stick(turn, std::abs(angle) < kWalkCone ? 1.0f : 0.0f);
}

void FarmAutopilot::driveTo(glm::vec3 target, float speed) {
    const RidingButtonHandling* riding = engine_.findObjectOfType<RidingButtonHandling>();
    const GameObject& tractor = *riding->Machine;
    const VehicleController* vehicle = tractor.getComponent<VehicleController>();
    const float now = vehicle != nullptr ? vehicle->speed() : 0.0f;
    const double dt = engine_.time().unscaledDeltaTime();
    const float angle = angleTo(tractor.transform().forward(), target - tractor.transform().position());
    if (backing_ > 0.0) {
        backing_ -= dt;
        // Backing off, the wheels turned the other way round the obstacle.
        return keys(false, true, angle > 0.0f, angle < 0.0f);
    }
    const bool go = now < speed;
    stalled_ = (go && std::abs(now) < kStallSpeed) ? stalled_ + dt : 0.0;
    if (stalled_ > kStallTime) {
        stalled_ = 0.0;
        backing_ = kBackOff;
        return keys(false, false, false, false);  // let go first: the next press starts afresh
    }
    const bool slower = !go && now > speed + 1.0f;
    // A target behind: keep turning the way it already turns, rather than flip every frame.
    if (std::abs(angle) > kBehind && (left_ || right_)) return keys(go, slower, left_, right_);
    keys(go, slower, angle < -kSteerDeadband, angle > kSteerDeadband);
}

void FarmAutopilot::lap(const std::vector<glm::vec3>& path, float speed) {
    const RidingButtonHandling* riding = engine_.findObjectOfType<RidingButtonHandling>();
    const glm::vec3 at = flat(riding->Machine->transform().position());
    if (path_ != path) {
        path_ = path;
        // Join the path at its point nearest the tractor.
        along_ = 0;
        for (std::size_t i = 1; i < path_.size(); ++i)
            if (glm::distance(path_[i], at) < glm::distance(path_[along_], at)) along_ = i;
    }
    // Aim at the first point ahead that lies beyond the look-ahead.
    for (std::size_t guard = 0; guard < path_.size() && glm::distance(path_[along_], at) < kLookAhead; ++guard)
        along_ = (along_ + 1) % path_.size();
    driveTo(path_[along_], speed);
}

std::vector<glm::vec3> FarmAutopilot::workPath(const FarmTasks& tasks, int task) const {
    const auto index = static_cast<std::size_t>(task);
    if (index < tasks.zones.size() && tasks.zones[index]) {
        const GameObject& zone = *tasks.zones[index];
        const auto* box = zone.getComponent<BoxCollider>();
        const glm::vec3 centre = zone.transform().position() + (box != nullptr ? box->center : glm::vec3(0.0f));
        const glm::vec3 half = (box != nullptr ? box->size : glm::vec3(20.0f)) * 0.5f;
        return roundedRectangle(flat(centre - half) + glm::vec3(kFieldInset, 0, kFieldInset),
                                flat(centre + half) - glm::vec3(kFieldInset, 0, kFieldInset), kCornerRadius);
    }
    // The wheat: two northbound lanes over the two halves of the field, the way back east of it.
    const FieldPlanter* field = engine_.findObjectOfType<FieldPlanter>();
    if (field == nullptr) return {};
    const glm::vec3 c = flat(field->transform().position());
    const float width = field->spacing.x * static_cast<float>(field->columns - 1);
    const float length = field->spacing.y * static_cast<float>(field->rows - 1);
    const float south = c.z - length * 0.5f - kRunIn, north = c.z + length * 0.5f + kRunIn;
    const float back = c.x + width * 0.5f + kReturnOffset;
    std::vector<glm::vec3> out;
    const glm::vec3 east(1, 0, 0), northward(0, 0, 1), southward(0, 0, -1);
    for (const float lane : {c.x - width * 0.25f, c.x + width * 0.25f}) {
        out.push_back({lane, 0, south});
        for (float z = south + 3.0f; z < north; z += 3.0f) out.push_back({lane, 0, z});
        out.push_back({lane, 0, north});
        halfCircle(out, {lane, 0, north}, {back, 0, north}, northward);
        for (float z = north - 3.0f; z > south; z -= 3.0f) out.push_back({back, 0, z});
        const float next = lane < c.x ? c.x + width * 0.25f : c.x - width * 0.25f;
        halfCircle(out, {back, 0, south}, {next, 0, south}, southward);
    }
    (void)east;
    return out;
}

void FarmAutopilot::step() {
    Gameplayhud* hud = engine_.findObjectOfType<Gameplayhud>();
    FarmTasks* tasks = engine_.findObjectOfType<FarmTasks>();
    RidingButtonHandling* riding = engine_.findObjectOfType<RidingButtonHandling>();
    if (hud == nullptr || tasks == nullptr || riding == nullptr) return;
    if (shown(hud->Objectivedialog)) {
        if (GameObject* play = hud->Objectivedialog->findChild("Close")) pointerTap(*play);
        return;
    }
    const bool over = tasks->allDone() || !shown(hud->controls) || shown(hud->LevelComplete) || shown(hud->LevelFail);
    if (over) {
        stick(0, 0);
        return keys(false, false, false, false);
    }
    // On foot: to the riding point, then RIDE.
    if (shown(riding->ThirdPerson)) {
        keys(false, false, false, false);
        if (shown(riding->Ridingbutton->gameObject())) {
            stick(0, 0);
            pointerTap(riding->Ridingbutton->gameObject());
            return;
        }
        return walkTo(riding->RidingPointObject->transform().position());
    }
    stick(0, 0);
    const GameObject& tractor = *riding->Machine;
    const VehicleController* vehicle = tractor.getComponent<VehicleController>();
    if (vehicle == nullptr || !vehicle->enabled()) return keys(false, false, false, false);  // climbing on

    // Out of the barn through the start zone first.
    const TRACTOR_LOCATION* start = engine_.findObjectOfType<TRACTOR_LOCATION>();
    if (start != nullptr && !start->isCheck) return driveTo(start->transform().position(), kToolSpeed + 1.0f);

    const int task = tasks->currentTask();
    const GameObject& tool = *tasks->tools.at(static_cast<std::size_t>(task));
    const FarmingToolControle& hitch = *tasks->hitch;
    const bool hooked = FarmingToolControle::hooked(tool);
    if (!hooked) {
        if (shown(hitch.connectbtn->gameObject()) && hitch.toolInHand() == &tool) {
            pointerTap(hitch.connectbtn->gameObject());
            return;
        }
        return driveTo(tool.transform().position(), kToolSpeed);
    }
    if (pathTask_ != task) {
        pathTask_ = task;
        path_.clear();
    }
    lap(workPath(*tasks, task), kWorkSpeed);
}

}  // namespace tw
