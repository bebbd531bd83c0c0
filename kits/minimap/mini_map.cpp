/*
 * Builds the minimap's mesh in screen pixels: border strips, ground, then markers. lateUpdate
 * marks the mesh dirty and places the optional camera; populateMesh gathers and sorts the markers,
 * and addMarker turns each into quads. The camera and toMap both take their middle and turn from
 * centre and heading, which keeps the markers in line with the camera's picture. Areas are cut to
 * the square by clip, while dots and pointers are dropped or moved inside it.
 */
#include "kits/minimap/mini_map.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"
#include "kits/minimap/map_marker.hpp"

namespace {

using Polygon = std::vector<glm::vec2>;

// Rounded, not cut off: 0.85 gives 216.75 and so 217. Clamping first keeps values outside 0 to 1
// from overflowing the byte.
glm::u8vec4 bytes(glm::vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

/// `poly` cut to the inside of `square` (Sutherland-Hodgman, one edge of the square at a time).
Polygon clip(Polygon poly, const tw::UiRect& square) {
    const glm::vec2 lo = square.min, hi = square.max();
    // Each edge: which coordinate (0 x, 1 y), its value, and whether inside is above it.
    const struct {
        int axis;
        float at;
        bool above;
    } edges[4] = {{0, lo.x, true}, {0, hi.x, false}, {1, lo.y, true}, {1, hi.y, false}};
    for (const auto& e : edges) {
        if (poly.empty()) break;
        const auto inside = [&](glm::vec2 p) { return e.above ? p[e.axis] >= e.at : p[e.axis] <= e.at; };
        Polygon out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) {
                // The two ends lie on different sides of the edge, so their coordinates differ and
                // the divisor is not zero. With the edge at 0, a at -10 and b at 30, t is 10 / 40
                // = 0.25.
                const float t = (e.at - a[e.axis]) / (b[e.axis] - a[e.axis]);
                out.push_back(a + (b - a) * t);
            }
        }
        poly = std::move(out);
    }
    return poly;
}

/// A convex polygon as a fan of quads whose last two corners coincide (triangles).
void addPolygon(std::vector<tw::UiVertex>& out, const Polygon& poly, glm::u8vec4 color) {
    // Corner 0 is shared by the whole fan: five corners give three triangles, twelve vertices.
    // Fewer than three corners, as when clipping leaves nothing, give none.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
        for (glm::vec2 p : {poly[0], poly[i], poly[i + 1], poly[i + 1]}) out.push_back(tw::UiVertex{p, color, glm::vec2(0.5f)});
}

int drawRank(MapMarker::Shape s) { return s == MapMarker::Shape::Area ? 0 : s == MapMarker::Shape::Dot ? 1 : 2; }

}  // namespace

void MiniMap::describe(tw::TypeBuilder<MiniMap>& t) {
    t.field("target", &MiniMap::target)
        .field("center", &MiniMap::center)
        .field("worldRadius", &MiniMap::worldRadius)
        .field("rotateWithTarget", &MiniMap::rotateWithTarget)
        .field("borderColor", &MiniMap::borderColor)
        .field("borderWidth", &MiniMap::borderWidth)
        .field("mapCamera", &MiniMap::mapCamera)
        .field("cameraHeight", &MiniMap::cameraHeight);
}

glm::vec2 MiniMap::centre() const {
    if (const tw::GameObject* t = target.get()) {
        const glm::vec3 p = t->transform().position();
        return {p.x, p.z};
    }
    return center;
}

float MiniMap::heading() const {
    const tw::GameObject* t = target.get();
    if (!rotateWithTarget || t == nullptr) return 0.0f;
    const glm::vec3 f = t->transform().forward();
    // Measured from +z towards +x: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
    return glm::degrees(std::atan2(f.x, f.z));
}

glm::vec2 MiniMap::toMap(glm::vec3 world, const tw::UiRect& square) const {
    glm::vec2 d = glm::vec2(world.x, world.z) - centre();
    const float turn = glm::radians(heading());
    // Turning the map by the heading turns what is ahead of the target to the top.
    const float c = std::cos(turn), s = std::sin(turn);
    // With heading 90, c is 0 and s is 1, so a point 10 units east, (10, 0), becomes (0, 10).
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
    const float half = std::min(square.size.x, square.size.y) * 0.5f;
    // In a 200 pixel square half is 100; with worldRadius 50, a point 25 units away lands 50
    // pixels from the middle. The lower limit on worldRadius prevents a division by zero.
    return square.center() + d / std::max(worldRadius, 1e-3f) * half;
}

void MiniMap::lateUpdate() {
    setVerticesDirty();
    if (tw::Camera* camera = mapCamera.get()) placeCamera(*camera);
}

void MiniMap::placeCamera(tw::Camera& camera) const {
    const glm::vec2 screen(tw::screenPixels(engine()));
    const tw::UiRect square = screenRect(screen);
    camera.orthographic = true;
    camera.orthographicSize = worldRadius;
    // The viewport is in fractions of the screen: a 200 pixel square on a screen 1000 pixels wide
    // is 0.2 wide.
    camera.viewportRect = {square.min.x / screen.x, square.min.y / screen.y, square.size.x / screen.x, square.size.y / screen.y};
    const glm::vec2 c = centre();
    tw::Transform& t = camera.transform();
    t.setPosition({c.x, cameraHeight, c.y});
    // Looking down with the map's top (north, or the target's heading) at the top of the view.
    t.setRotation(glm::quat(glm::radians(glm::vec3(0.0f, heading(), 0.0f))) * glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
}

void MiniMap::populateMesh(std::vector<tw::UiVertex>& out, const tw::UiFrame& frame) const {
    const tw::UiRect square = frame.rect();
    const float border = borderWidth * frame.scale.x;
    if (border > 0.0f) {
        // A frame of four strips round the square, leaving the square itself to the ground.
        const glm::u8vec4 edge = bytes(borderColor);
        // The first two strips take in the corners and the side strips only the square's own
        // height, so none overlap and a translucent border stays even.
        const glm::vec2 lo = square.min - border, size = square.size + 2.0f * border;
        addQuad(out, {lo, {size.x, border}}, edge);
        addQuad(out, {{lo.x, square.max().y}, {size.x, border}}, edge);
        addQuad(out, {{lo.x, square.min.y}, {border, square.size.y}}, edge);
        addQuad(out, {{square.max().x, square.min.y}, {border, square.size.y}}, edge);
    }
    // Under a camera its picture is the ground; the layout map paints its own.
    if (!mapCamera) addQuad(out, square, color32());

    std::vector<const MapMarker*> markers;
    for (const MapMarker* m : engine().findObjectsOfType<MapMarker>())
        if (m->isActiveAndEnabled() && m->isActive) markers.push_back(m);
    // Markers equal in rank and order keep the order in which they were found.
    std::stable_sort(markers.begin(), markers.end(), [](const MapMarker* a, const MapMarker* b) {
        return drawRank(a->shape) != drawRank(b->shape) ? drawRank(a->shape) < drawRank(b->shape) : a->order < b->order;
    });
    for (const MapMarker* m : markers) addMarker(out, *m, square, frame.scale);
}

void MiniMap::addMarker(std::vector<tw::UiVertex>& out, const MapMarker& marker, const tw::UiRect& square, glm::vec2 scale) const {
    const tw::Transform& t = marker.transform();
    const glm::u8vec4 c = bytes(marker.color);
    if (marker.shape == MapMarker::Shape::Area) {
        // Half the area's extent each way. The corners below go round the rectangle in turn, as
        // clip and addPolygon need.
        const glm::vec3 x = t.right() * (marker.area.x * 0.5f), z = t.forward() * (marker.area.y * 0.5f);
        const glm::vec3 p = t.position();
        Polygon corners = {toMap(p - x - z, square), toMap(p - x + z, square), toMap(p + x + z, square), toMap(p + x - z, square)};
        addPolygon(out, clip(std::move(corners), square), c);
        return;
    }
    glm::vec2 at = toMap(t.position(), square);
    const float half = marker.size * 0.5f * scale.x;
    // The square less half the marker's size on each side, so that a dot inside is drawn whole:
    // size 14 at scale 1 leaves 186 of 200 pixels. A marker larger than the square would give a
    // negative size without the max.
    const tw::UiRect inner{square.min + half, glm::max(square.size - 2.0f * half, glm::vec2(0.0f))};
    if (!inner.contains(at)) {
        if (!marker.keepOnEdge) return;
        // Each axis is clamped on its own, so a marker far off both ways ends in a corner.
        at = glm::clamp(at, inner.min, inner.max());
    }
    if (marker.shape == MapMarker::Shape::Dot) {
        addQuad(out, {at - half, glm::vec2(2.0f * half)}, c);
        return;
    }
    // A pointer: its tip ahead of the object's heading as the map shows it.
    const glm::vec2 ahead = toMap(t.position() + t.forward(), square) - toMap(t.position(), square);
    const float length = glm::length(ahead);
    // An object facing straight up or down has no direction on the map; its pointer is drawn
    // towards the top.
    const glm::vec2 f = length > 1e-5f ? ahead / length : glm::vec2(0.0f, 1.0f);
    const glm::vec2 r(f.y, -f.x);
    // With half at 10 the tip is 13 pixels ahead, the tails 10 behind and 8 to either side, the
    // notch 5 behind. The notch makes the shape concave, so the tip must stay first: a fan from
    // there still covers it exactly.
    addPolygon(out, {at + f * half * 1.3f, at - f * half + r * half * 0.8f, at - f * half * 0.5f, at - f * half - r * half * 0.8f}, c);
}
