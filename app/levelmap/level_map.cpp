/*
 * Reads a built level out of the engine into plain outlines and points, then paints them as a
 * picture seen from above. The command path checks the level number, starts a session on a
 * temporary data directory, runs a frame, reads the map, draws it and writes a PNG. LevelMap holds
 * copied values in world units, so drawing needs neither the engine nor its objects. The drawing
 * first chooses a frame and scale, then paints in layers, with later layers covering earlier ones.
 */
#include "app/levelmap/level_map.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <stdlib.h>

#include <glm/geometric.hpp>

#include "app/footprint.hpp"
#include "app/levelmap/map_picture.hpp"
#include "app/runner.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/picture_file.hpp"
#include "game/game.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/completelevel.hpp"
#include "game/gameflow/level/finishpoint.hpp"
#include "game/gameflow/level/levelcontroller.hpp"
#include "game/gameflow/level/traffic.hpp"

namespace tw {
namespace {

const glm::vec4 kWater{0.16f, 0.42f, 0.62f, 1.0f};
const glm::vec4 kObstacle{0.45f, 0.35f, 0.25f, 1.0f};
// The alpha of 0.55 lets obstacles under a deck show through.
const glm::vec4 kDeck{0.35f, 0.35f, 0.38f, 0.55f};
const glm::vec4 kCheckpoint{1.0f, 0.82f, 0.1f, 1.0f};
const glm::vec4 kBadge{0.05f, 0.05f, 0.08f, 0.85f};
const glm::vec4 kTraffic{1.0f, 0.3f, 0.25f, 1.0f};
const glm::vec4 kFinish{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kParking{0.2f, 0.9f, 0.4f, 1.0f};
const glm::vec4 kStart{1.0f, 1.0f, 1.0f, 1.0f};
// In world units; the frame uses three times this on each side.
constexpr float kMargin = 12.0f;

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

/// The colour `object` is drawn in: its own renderer's, else the first one below it.
std::optional<glm::vec4> drawnColour(const GameObject& object) {
    // An object's own renderer wins; otherwise the children are searched depth first, in order.
    if (const MeshRenderer* r = object.getComponent<MeshRenderer>()) return r->material.color;
    for (const auto& child : object.children())
        if (auto c = drawnColour(*child)) return c;
    return std::nullopt;
}

LevelMap::Footprint footprint(const GameObject& object, glm::vec4 colour) { return {colliderFootprint(object), colour}; }

// This is the mean of the corners, not the centre of area. An empty outline gives the origin
// instead of a division by zero.
glm::vec2 outlineCentre(const std::vector<glm::vec2>& outline) {
    glm::vec2 sum(0.0f);
    for (const glm::vec2 p : outline) sum += p;
    return outline.empty() ? sum : sum / static_cast<float>(outline.size());
}

/// The line along a thin footprint (a checkpoint or a finish line) through its middle: along
/// its longest side, from end to end.
std::pair<glm::vec2, glm::vec2> spine(const std::vector<glm::vec2>& outline) {
    const glm::vec2 centre = outlineCentre(outline);
    glm::vec2 along(1.0f, 0.0f);
    float longest = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 side = outline[(i + 1) % outline.size()] - outline[i];
        // The strict comparison keeps the first of equally long sides and never divides by a zero
        // length. If no side has a length, the x axis stays as the direction.
        if (const float l = glm::length(side); l > longest) {
            longest = l;
            along = side / l;
        }
    }
    float from = 0.0f, to = 0.0f;
    for (const glm::vec2 p : outline) {
        // Each corner is projected onto the direction, measured from the centre. A 20 by 2
        // rectangle about the origin, long in x, gives -10 and 10, so its spine runs from (-10, 0)
        // to (10, 0).
        from = std::min(from, glm::dot(p - centre, along));
        to = std::max(to, glm::dot(p - centre, along));
    }
    return {centre + along * from, centre + along * to};
}

}  // namespace

glm::vec2 LevelMap::Footprint::centre() const { return outlineCentre(outline); }

LevelMap readLevelMap(Engine& engine) {
    LevelMap map;
    engine.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.compareTag("Obstacle")) {
            const Collider* c = o.getComponent<Collider>();
            // Triggers and disabled colliders are left out, as they block nothing. An obstacle
            // without a drawn colour gets the default brown.
            if (c != nullptr && !c->isTrigger && c->isActiveAndEnabled()) map.obstacles.push_back(footprint(o, drawnColour(o).value_or(kObstacle)));
        }
        if (const MeshFilter* m = o.getComponent<MeshFilter>(); m != nullptr && m->shape == MeshShape::Bridge) {
            // The mesh bounds are in the object's own space, which is what boxFootprint expects
            // before it applies scale and rotation.
            const Bounds b = builtinMesh(MeshShape::Bridge)->bounds;
            map.decks.push_back({boxFootprint(o, b.center(), b.size()), kDeck});
        }
    });
    // Null entries are skipped and the rest keep their order. The numbers drawn later are
    // positions in this list, so a skipped entry moves the following ones down by one.
    if (const checkPoints* chain = engine.findObjectOfType<checkPoints>())
        for (const Ref<GameObject>& point : chain->CheckPoints)
            if (const GameObject* p = point.get()) map.checkpoints.push_back(footprint(*p, kCheckpoint));
    for (const Traffic* t : engine.findObjectsOfType<Traffic>()) {
        LevelMap::TrafficLoop loop;
        // The children's order gives the driving order. Without waypoints the loop has no markers,
        // but its vehicle is still recorded.
        if (const GameObject* markers = t->waypoints.get())
            for (const auto& marker : markers->children()) loop.markers.push_back(flat(marker->transform().position()));
        loop.vehicle = footprint(t->gameObject(), kTraffic);
        map.traffic.push_back(std::move(loop));
    }
    if (const completelevel* line = engine.findObjectOfType<completelevel>()) map.finishLine = footprint(line->gameObject(), kFinish);
    if (const finishpoint* bay = engine.findObjectOfType<finishpoint>()) map.parking = footprint(bay->gameObject(), kParking);
    if (const levelcontroller* c = engine.findObjectOfType<levelcontroller>(); c != nullptr && c->playerPosition.get() != nullptr) {
        const Transform& t = c->playerPosition.get()->transform();
        map.start = flat(t.position());
        const glm::vec2 heading = flat(t.forward());
        // A heading that is almost vertical has no usable direction on the plane, so the default
        // of straight up the map stays.
        if (glm::length(heading) > 1e-4f) map.startHeading = glm::normalize(heading);
    }
    return map;
}

// Obstacles and decks don't widen the frame and are clipped where they leave it. The frame starts
// from the ship's position, so it is defined even on a map with no course.
Picture drawLevelMap(const LevelMap& map, int longestSide) {
    // The picture frames the course (everything but the banks' far sides) with a margin.
    glm::vec2 lo(map.start), hi(map.start);
    const auto include = [&](glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    for (const auto& c : map.checkpoints)
        for (const glm::vec2 p : c.outline) include(p);
    for (const auto& loop : map.traffic)
        for (const glm::vec2 p : loop.markers) include(p);
    for (const auto* f : {&map.finishLine, &map.parking})
        if (*f)
            for (const glm::vec2 p : (*f)->outline) include(p);
    lo -= glm::vec2(kMargin * 3.0f);
    hi += glm::vec2(kMargin * 3.0f);
    const glm::vec2 extent = hi - lo;
    // The margins make each extent at least 72 units, so the division is sound. For an extent of
    // 100 by 400 and a longest side of 800, the scale is 2 and the picture is 200 by 800.
    const float scale = static_cast<float>(std::max(longestSide, 64)) / std::max(extent.x, extent.y);
    const glm::ivec2 size(static_cast<int>(std::ceil(extent.x * scale)), static_cast<int>(std::ceil(extent.y * scale)));
    MapPicture picture(size, lo, scale, kWater);
    // The unit for line widths and lettering grows with the picture: 800 pixels give 800 / 170 =
    // 4, and small pictures stay at 1.
    const int block = std::max(1, std::max(size.x, size.y) / 170);

    // Obstacles are painted opaque whatever their material's alpha, so transparent materials still
    // show as solid.
    for (const auto& o : map.obstacles) picture.fillPolygon(o.outline, glm::vec4(glm::vec3(o.colour), 1.0f));
    for (const auto& d : map.decks) picture.fillPolygon(d.outline, d.colour);
    for (const auto& loop : map.traffic) {
        for (std::size_t m = 0; m < loop.markers.size(); ++m) {
            // The modulo joins the last marker to the first, closing the loop.
            const glm::vec2 a = loop.markers[m], b = loop.markers[(m + 1) % loop.markers.size()];
            picture.dashedLine(a, b, std::max(2.0f, static_cast<float>(block)), static_cast<float>(block) * 3.0f, glm::vec4(glm::vec3(kTraffic), 0.8f));
            picture.disc(a, static_cast<float>(block) * 1.5f, kTraffic);
        }
        picture.fillPolygon(loop.vehicle.outline, kTraffic);
    }
    if (map.parking) {
        picture.fillPolygon(map.parking->outline, glm::vec4(glm::vec3(kParking), 0.75f));
        picture.text(map.parking->centre(), "P", block, glm::vec4(1.0f));
    }
    if (map.finishLine) {
        const auto [a, b] = spine(map.finishLine->outline);
        picture.line(a, b, static_cast<float>(block) * 2.5f, kFinish);
        // Black dashes over the wider white line leave a white border and white gaps, which sets
        // the finish apart from the checkpoints.
        picture.dashedLine(a, b, static_cast<float>(block) * 1.2f, static_cast<float>(block) * 2.0f, glm::vec4(0, 0, 0, 1));
    }
    for (std::size_t n = 0; n < map.checkpoints.size(); ++n) {
        const auto [a, b] = spine(map.checkpoints[n].outline);
        picture.line(a, b, static_cast<float>(block) * 1.5f, kCheckpoint);
        const std::string number = std::to_string(n + 1);
        const glm::vec2 centre = map.checkpoints[n].centre();
        // The badge grows with the number: "10" at block 4 is 28 pixels wide, so the radius is 14
        // + 10 = 24 pixels.
        picture.disc(centre, static_cast<float>(MapPicture::textWidth(number, block)) * 0.5f + static_cast<float>(block) * 2.5f, kBadge);
        picture.text(centre, number, block, kCheckpoint);
    }
    // The start: a wedge pointing the ship's way.
    const glm::vec2 h = map.startHeading, side(h.y, -h.x);
    // The wedge's size is in world units, but never below 10/3 blocks on the picture. With block 4
    // and scale 2, a block spans 2 units, so len is about 6.7 units or 13 pixels.
    const float len = 10.0f / 3.0f * std::max(1.0f, static_cast<float>(block) / scale);
    picture.fillPolygon({map.start + h * len * 1.5f, map.start - h * len + side * len, map.start - h * len - side * len}, kStart);
    return picture.picture();
}

int writeLevelMap(int level, const std::filesystem::path& out, int longestSide, std::ostream& err) {
    if (level < 1 || level > kLevelCount) {
        err << "tidewater levelmap: --level must be 1 to " << kLevelCount << ", got " << level << "\n";
        return 2;
    }
    // A throwaway data directory: the map reads the level as a first run builds it.
    std::error_code ec;
    // mkdtemp replaces the X's in place, so the pattern must be a writable string and afterwards
    // holds the directory's real name.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tidewater-levelmap-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        err << "tidewater levelmap: cannot make a temporary data directory\n";
        return 2;
    }
    const std::filesystem::path data = pattern;
    RunOptions o;
    o.level = level;
    o.dataDir = data.string();
    int code = 0;
    std::unique_ptr<Session> session = startSession(o, true, err, code);
    // A failed start passes on the session's own exit code, once the temporary directory has been
    // removed.
    if (!session) {
        std::filesystem::remove_all(data, ec);
        return code;
    }
    // The map is read after one frame, since it shows what the scene holds once it has built the
    // level.
    session->engine->runFrame(1.0 / 60.0);
    const Picture picture = drawLevelMap(readLevelMap(*session->engine), longestSide);
    // The session ends before its data directory is deleted, so it can't be using files there. The
    // picture is a separate value and outlives it.
    session.reset();
    std::filesystem::remove_all(data, ec);
    std::string why;
    if (!writePng(out.string(), picture, &why)) {
        err << "tidewater levelmap: cannot write " << out.string() << ": " << why << "\n";
        return 2;
    }
    return 0;
}

}  // namespace tw
