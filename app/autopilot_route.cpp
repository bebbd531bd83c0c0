#include "app/autopilot_route.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/footprint.hpp"
#include "engine/physics/collider.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/completelevel.hpp"
#include "game/gameflow/level/finishpoint.hpp"
#include "game/gameflow/level/traffic.hpp"

namespace tw {
namespace {

// The chart reaches this far beyond the level's marks.
constexpr float kChartMargin = 40.0f;
// Obstacles that reach into this band of heights stand in the ship's way; higher ones (bridge
// decks) it passes under.
constexpr float kHullBottom = -1.5f;
constexpr float kHullTop = 3.0f;
// The way keeps this far from obstacles (the hull's half width and a margin), or, where no such
// way exists, the smaller clearance; water closer than `kOpenWater` to an obstacle costs more.
constexpr float kClearance = 3.8f;
constexpr float kTightClearance = 2.2f;
constexpr float kOpenWater = 8.0f;
constexpr float kNearBankCost = 2.5f;
// A target (or a start) on a charted obstacle's clearance is moved to free water this near.
constexpr int kNearestFree = 14;
// Planning again: this often, and when the ship is this far from the way.
constexpr double kReplanEvery = 0.5;
constexpr float kStrayed = 6.0f;
// The aim runs ahead of the ship by its speed times this, within these bounds.
constexpr float kLookAheadTime = 0.9f;
constexpr float kLookAheadMin = 5.0f;
constexpr float kLookAheadMax = 14.0f;
// The bends ahead, measured this far along the way, allow full speed below the first angle,
// the slowest speed from the second on.
constexpr float kBendNear = 9.0f;
constexpr float kBendFar = 20.0f;
constexpr float kBendGentle = 22.0f;
constexpr float kBendSharp = 85.0f;
constexpr float kBendSlowest = 3.5f;
constexpr float kBendFastest = 12.0f;
// Tight water ahead (narrows, gaps between rocks or moored boats): the least room beside the
// way over the next `kTightAhead` units allows `kTightSlowest` at `kTightRoom` and below, full
// speed from `kRoomy` on.
constexpr float kTightAhead = 22.0f;
constexpr float kTightRoom = 4.0f;
constexpr float kRoomy = 9.0f;
constexpr float kTightSlowest = 5.0f;

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

/// Distances to the nearest obstacle cell over the chart (two-pass chamfer, steps 1 and √2).
void distanceField(WaterRoute::Chart& chart, const std::vector<bool>& blocked) {
    const int w = chart.width, h = chart.height;
    const float inf = 1e9f, diagonal = std::sqrt(2.0f);
    std::vector<float>& d = chart.clearance;
    d.assign(blocked.size(), inf);
    const auto index = [w](int x, int z) { return static_cast<std::size_t>(z) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x)
            if (blocked[index(x, z)] || x == 0 || z == 0 || x == w - 1 || z == h - 1) d[index(x, z)] = 0.0f;
    const auto relax = [&](int x, int z, int dx, int dz, float step) {
        const int nx = x + dx, nz = z + dz;
        if (nx < 0 || nz < 0 || nx >= w || nz >= h) return;
        d[index(x, z)] = std::min(d[index(x, z)], d[index(nx, nz)] + step);
    };
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            relax(x, z, -1, 0, 1.0f);
            relax(x, z, 0, -1, 1.0f);
            relax(x, z, -1, -1, diagonal);
            relax(x, z, 1, -1, diagonal);
        }
    for (int z = h - 1; z >= 0; --z)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, z, 1, 0, 1.0f);
            relax(x, z, 0, 1, 1.0f);
            relax(x, z, 1, 1, diagonal);
            relax(x, z, -1, 1, diagonal);
        }
    for (float& v : d) v *= WaterRoute::kCell;
}

/// The free cell (clearance at least `need`) nearest to `c`, searching outward; `c` itself when
/// it is free, nothing when none lies within `kNearestFree` cells.
std::optional<glm::ivec2> nearestFree(const WaterRoute::Chart& chart, glm::ivec2 c, float need) {
    if (chart.at(c.x, c.y) >= need) return c;
    std::optional<glm::ivec2> best;
    float bestDistance = 1e9f;
    for (int r = 1; r <= kNearestFree && !best; ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r || chart.at(c.x + dx, c.y + dz) < need) continue;
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dz));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = glm::ivec2(c.x + dx, c.y + dz);
                }
            }
    return best;
}

/// Whether the straight line from `a` to `b` keeps `need` clear of every obstacle.
bool clearLine(const WaterRoute::Chart& chart, glm::vec2 a, glm::vec2 b, float need) {
    const float length = glm::distance(a, b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (WaterRoute::kCell * 0.5f))));
    for (int s = 0; s <= steps; ++s)
        if (chart.at(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))) < need) return false;
    return true;
}

/// Where the level's marks stand: the ship, every checkpoint of the chain, the finish line and
/// the parking zone, the traffic markers.
std::vector<glm::vec2> levelMarks(Engine& engine, glm::vec2 ship) {
    std::vector<glm::vec2> marks{ship};
    if (const checkPoints* chain = engine.findObjectOfType<checkPoints>())
        for (const Ref<GameObject>& point : chain->CheckPoints)
            if (const GameObject* p = point.get()) marks.push_back(flat(p->transform().position()));
    if (const completelevel* line = engine.findObjectOfType<completelevel>()) marks.push_back(flat(line->transform().position()));
    if (const finishpoint* bay = engine.findObjectOfType<finishpoint>()) marks.push_back(flat(bay->transform().position()));
    for (const Traffic* t : engine.findObjectsOfType<Traffic>())
        if (const GameObject* markers = t->waypoints.get())
            for (const auto& m : markers->children()) marks.push_back(flat(m->transform().position()));
    return marks;
}

/// The unit direction of the way at `distance` along it from the point `from` on leg `leg`.
glm::vec2 directionAt(const std::vector<glm::vec2>& way, std::size_t leg, glm::vec2 from, float distance, glm::vec2& at) {
    glm::vec2 p = from;
    for (std::size_t k = leg; k + 1 < way.size(); ++k) {
        const glm::vec2 next = way[k + 1];
        const float left = glm::distance(p, next);
        if (left >= distance || k + 2 == way.size()) {
            at = left > 1e-4f ? p + (next - p) * std::min(1.0f, distance / left) : next;
            const glm::vec2 d = next - way[k];
            return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
        }
        distance -= left;
        p = next;
    }
    at = way.empty() ? from : way.back();
    return glm::vec2(0.0f, 1.0f);
}

}  // namespace

float WaterRoute::Chart::at(glm::vec2 p) const {
    const glm::ivec2 c = cellOf(p);
    return at(c.x, c.y);
}

glm::ivec2 WaterRoute::Chart::cellOf(glm::vec2 p) const {
    return {static_cast<int>(std::floor((p.x - origin.x) / kCell)), static_cast<int>(std::floor((p.y - origin.y) / kCell))};
}

glm::vec2 WaterRoute::Chart::centreOf(glm::ivec2 c) const {
    return origin + (glm::vec2(c) + 0.5f) * kCell;
}

WaterRoute::Chart WaterRoute::chart(Engine& engine, const std::vector<glm::vec2>& marks) {
    Chart chart;
    if (marks.empty()) return chart;
    glm::vec2 lo = marks[0], hi = marks[0];
    for (const glm::vec2 m : marks) {
        lo = glm::min(lo, m);
        hi = glm::max(hi, m);
    }
    lo -= glm::vec2(kChartMargin);
    hi += glm::vec2(kChartMargin);
    chart.origin = lo;
    chart.width = static_cast<int>(std::ceil((hi.x - lo.x) / kCell));
    chart.height = static_cast<int>(std::ceil((hi.y - lo.y) / kCell));
    std::vector<bool> blocked(static_cast<std::size_t>(chart.width) * static_cast<std::size_t>(chart.height), false);
    engine.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !o.compareTag("Obstacle")) return;
        const Collider* c = o.getComponent<Collider>();
        if (c == nullptr || c->isTrigger || !c->isActiveAndEnabled()) return;
        const auto [low, high] = colliderHeights(o);
        if (high < kHullBottom || low > kHullTop) return;
        const std::vector<glm::vec2> outline = colliderFootprint(o);
        if (outline.size() < 3) return;
        glm::vec2 olo = outline[0], ohi = outline[0];
        for (const glm::vec2 p : outline) {
            olo = glm::min(olo, p);
            ohi = glm::max(ohi, p);
        }
        const glm::ivec2 c0 = glm::max(chart.cellOf(olo), glm::ivec2(0));
        const glm::ivec2 c1 = glm::min(chart.cellOf(ohi), glm::ivec2(chart.width - 1, chart.height - 1));
        for (int z = c0.y; z <= c1.y; ++z)
            for (int x = c0.x; x <= c1.x; ++x)
                if (insideFootprint(outline, chart.centreOf({x, z})))
                    blocked[static_cast<std::size_t>(z) * static_cast<std::size_t>(chart.width) + static_cast<std::size_t>(x)] = true;
    });
    distanceField(chart, blocked);
    return chart;
}

std::vector<glm::vec2> WaterRoute::plan(const Chart& chart, glm::vec2 from, glm::vec2 to, float clearance, PlanBuffers* buffers) {
    if (chart.width == 0) return {};
    PlanBuffers own;
    PlanBuffers& b = buffers != nullptr ? *buffers : own;
    const std::optional<glm::ivec2> start = nearestFree(chart, chart.cellOf(from), clearance);
    const std::optional<glm::ivec2> goal = nearestFree(chart, chart.cellOf(to), clearance);
    if (!start || !goal) return {};
    const int w = chart.width;
    const auto index = [w](glm::ivec2 c) { return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c.x); };
    const std::size_t cells = static_cast<std::size_t>(chart.width) * static_cast<std::size_t>(chart.height);
    std::vector<float>& cost = b.cost;
    std::vector<int>& cameFrom = b.cameFrom;
    cost.assign(cells, std::numeric_limits<float>::infinity());
    cameFrom.assign(cells, -1);
    std::vector<PlanBuffers::Entry>& open = b.open;  // a heap of the cheapest estimate first
    open.clear();
    const auto cheaper = [](const PlanBuffers::Entry& x, const PlanBuffers::Entry& y) { return x.first > y.first; };
    const auto estimate = [&](glm::ivec2 c) {
        const float dx = static_cast<float>(std::abs(c.x - goal->x)), dz = static_cast<float>(std::abs(c.y - goal->y));
        return (std::max(dx, dz) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dz)) * kCell;
    };
    cost[index(*start)] = 0.0f;
    open.emplace_back(estimate(*start), static_cast<int>(index(*start)));
    constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    bool found = false;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), cheaper);
        const auto [f, i] = open.back();
        open.pop_back();
        const glm::ivec2 c(i % w, i / w);
        if (c == *goal) {
            found = true;
            break;
        }
        if (f - estimate(c) > cost[static_cast<std::size_t>(i)] + 1e-3f) continue;  // an outdated entry
        for (const auto& s : kSteps) {
            const glm::ivec2 n(c.x + s[0], c.y + s[1]);
            const float room = chart.at(n.x, n.y);
            if (room < clearance) continue;
            const float step = (s[0] != 0 && s[1] != 0 ? std::sqrt(2.0f) : 1.0f) * kCell;
            const float nearBank = std::max(0.0f, (kOpenWater - room) / kOpenWater) * kNearBankCost;
            const float total = cost[static_cast<std::size_t>(i)] + step * (1.0f + nearBank);
            if (total < cost[index(n)]) {
                cost[index(n)] = total;
                cameFrom[index(n)] = i;
                open.emplace_back(total + estimate(n), static_cast<int>(index(n)));
                std::push_heap(open.begin(), open.end(), cheaper);
            }
        }
    }
    if (!found) return {};
    std::vector<glm::vec2>& cellsBack = b.cells;
    cellsBack.clear();
    for (int i = static_cast<int>(index(*goal)); i >= 0; i = cameFrom[static_cast<std::size_t>(i)]) cellsBack.push_back(chart.centreOf({i % w, i / w}));
    std::reverse(cellsBack.begin(), cellsBack.end());
    cellsBack.front() = from;
    // Straightened: from each kept point on to the farthest point of the way that a straight
    // line reaches without coming closer to the obstacles than the way itself does there (up
    // to `kOpenWater`): the lines keep to open water where the way does.
    std::vector<glm::vec2> way{cellsBack.front()};
    std::size_t k = 0;
    while (k + 1 < cellsBack.size()) {
        std::size_t far = k + 1;
        float room = std::min(kOpenWater, chart.at(cellsBack[k]));
        for (std::size_t n = k + 1; n < cellsBack.size(); ++n) {
            room = std::min(room, chart.at(cellsBack[n]));
            if (!clearLine(chart, cellsBack[k], cellsBack[n], std::max(clearance, room - 0.5f))) break;
            far = n;
        }
        way.push_back(cellsBack[far]);
        k = far;
    }
    // It ends on the target itself where that is in clear view (not on its cell's middle).
    if (way.size() >= 2 && clearLine(chart, way[way.size() - 2], to, std::min(clearance, kTightClearance))) way.back() = to;
    else if (glm::distance(way.back(), to) > 1e-3f && clearLine(chart, way.back(), to, kTightClearance)) way.push_back(to);
    return way;
}

void WaterRoute::replan(glm::vec2 from, glm::vec2 to) {
    way_ = plan(chart_, from, to, kClearance, &buffers_);
    if (way_.empty()) way_ = plan(chart_, from, to, kTightClearance, &buffers_);
    along_ = 0;
}

WaterRoute::Aim WaterRoute::aim(Engine& engine, GameObject& level, GameObject& target, glm::vec3 position, glm::vec3 forward, float speed) {
    const glm::vec2 ship = flat(position), goal = flat(target.transform().position());
    if (!charted_ || level_.get() != &level) {
        chart_ = chart(engine, levelMarks(engine, ship));
        charted_ = true;
        level_ = level;
        target_ = Ref<GameObject>();
        way_.clear();
    }
    const double now = engine.time().time();
    // Where the ship is on the way: the nearest point of the legs from the current one on.
    const auto project = [&](glm::vec2& on) {
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t k = along_; k + 1 < way_.size(); ++k) {
            const glm::vec2 a = way_[k], b = way_[k + 1];
            const glm::vec2 ab = b - a;
            const float t = glm::dot(ab, ab) > 1e-6f ? std::clamp(glm::dot(ship - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
            const glm::vec2 p = a + ab * t;
            if (const float d = glm::distance(p, ship); d < best - 1e-4f) {
                best = d;
                on = p;
                along_ = k;
            }
        }
        return best;
    };
    glm::vec2 on = ship;
    const bool newTarget = target_.get() != &target;
    if (newTarget || way_.size() < 2 || now - plannedAt_ >= kReplanEvery || now < plannedAt_ || project(on) > kStrayed) {
        target_ = target;
        replan(ship, goal);
        plannedAt_ = now;
        on = ship;
    }
    Aim aim;
    if (way_.size() < 2) {
        aim.point = glm::vec3(goal.x, position.y, goal.y);
        aim.remaining = glm::distance(ship, goal);
        return aim;
    }
    project(on);
    glm::vec2 ahead;
    const float lookAhead = std::clamp(std::abs(speed) * kLookAheadTime, kLookAheadMin, kLookAheadMax);
    directionAt(way_, along_, on, lookAhead, ahead);
    aim.point = glm::vec3(ahead.x, position.y, ahead.y);
    aim.remaining = glm::distance(on, way_[along_ + 1]);
    for (std::size_t k = along_ + 1; k + 1 < way_.size(); ++k) aim.remaining += glm::distance(way_[k], way_[k + 1]);
    // The sharpest turn from the ship's heading to the way's direction in the bends ahead.
    const glm::vec2 heading = glm::length(flat(forward)) > 1e-4f ? glm::normalize(flat(forward)) : glm::vec2(0.0f, 1.0f);
    float turn = 0.0f;
    for (const float distance : {kBendNear, kBendFar}) {
        glm::vec2 at;
        directionAt(way_, along_, on, distance, at);
        const glm::vec2 toward = at - ship;
        if (glm::length(toward) < 1e-3f) continue;
        turn = std::max(turn, glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(toward), heading), -1.0f, 1.0f))));
    }
    if (turn > kBendGentle) {
        const float t = std::clamp((turn - kBendGentle) / (kBendSharp - kBendGentle), 0.0f, 1.0f);
        aim.speedLimit = kBendFastest + (kBendSlowest - kBendFastest) * t;
    }
    float room = std::numeric_limits<float>::infinity();
    for (float d = 0.0f; d <= kTightAhead; d += kCell) {
        glm::vec2 at;
        directionAt(way_, along_, on, d, at);
        room = std::min(room, chart_.at(at));
    }
    if (room < kRoomy) {
        const float t = std::clamp((room - kTightRoom) / (kRoomy - kTightRoom), 0.0f, 1.0f);
        aim.speedLimit = std::min(aim.speedLimit, kTightSlowest + (kBendFastest - kTightSlowest) * t);
    }
    return aim;
}

}  // namespace tw
