/*
 * Assembles each built-in mesh from placed, coloured parts and keeps one shared copy per shape. A
 * request goes through builtinMesh, which looks in its cache and calls make on a miss; make picks
 * the function for the shape, lets it append parts through a MeshBuilder, and completes the mesh
 * before it is stored. Parts that overlap are given slightly different sizes, so that their faces
 * do not lie in one plane and flicker.
 */
#include "engine/render/mesh_shapes.hpp"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"

namespace tw {

namespace {

// Vertex colours: rgb, then the weight of the material's colour (see mesh.hpp).
constexpr glm::vec4 kTinted{1, 1, 1, 1};
constexpr glm::vec4 kTrim{0.93f, 0.93f, 0.9f, 0};
constexpr glm::vec4 kGlass{0.12f, 0.17f, 0.24f, 0};
constexpr glm::vec4 kAntifouling{0.55f, 0.12f, 0.1f, 0};
constexpr glm::vec4 kDeck{0.55f, 0.4f, 0.25f, 0};
constexpr glm::vec4 kBark{0.42f, 0.28f, 0.16f, 0};
constexpr glm::vec4 kSteel{0.35f, 0.36f, 0.38f, 0};
constexpr glm::vec4 kConcrete{0.6f, 0.6f, 0.58f, 0};
constexpr glm::vec4 kLamp{1.0f, 0.85f, 0.3f, 0};

// The size is applied first and the position last, so the position is not scaled. A unit box with
// position y = 2.2 and height 2 spans y = 1.2 to 3.2.
glm::mat4 at(glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), position), size);
}
glm::mat4 at(glm::vec3 position, glm::vec3 size, float angleDeg, glm::vec3 axis) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1), position), glm::radians(angleDeg), axis), size);
}

/// A hull: a pointed outline `length` long and `beam` wide, dark below `split` and tinted above.
void hull(MeshBuilder& b, float length, float beam, float bottom, float split, float top) {
    // The outline has a flat stern at z = -h, a bow point at z = h and shoulders at 0.45 h; a
    // length of 12 puts them at -6, 6 and 2.7. Its points run in the order that makes prism's side
    // normals face outwards.
    const float h = length / 2, w = beam / 2;
    const std::array<glm::vec2, 5> outline{{{-w, -h}, {w, -h}, {w, h * 0.45f}, {0, h}, {-w, h * 0.45f}}};
    // The lower hull is a little narrower so the two parts never share a face.
    std::array<glm::vec2, 5> lower = outline;
    for (glm::vec2& p : lower) p *= 0.985f;
    // A prism is 1 high from y = 0, so its base goes to `bottom` and its height is the difference:
    // for the ship, -1 and 1.2.
    b.prism(at({0, bottom, 0}, {1, split - bottom, 1}), lower, kAntifouling);
    b.prism(at({0, split, 0}, {1, top - split, 1}), outline, kTinted);
    std::array<glm::vec2, 5> deck = outline;
    for (glm::vec2& p : deck) p *= 0.9f;
    b.prism(at({0, top, 0}, {1, 0.08f, 1}), deck, kDeck);
}

void ship(MeshBuilder& b) {
    hull(b, 12, 4, -1, 0.2f, 1.2f);
    b.box(at({0, 2.2f, -2}, {3, 2, 4}), kTrim);
    // The glass is 0.04 wider than the cabin but shorter along z, so it shows as a window band on
    // the two long sides only.
    b.box(at({0, 2.6f, -2}, {3.04f, 0.5f, 3.7f}), kGlass);
    b.box(at({0, 3.6f, -1.6f}, {2.4f, 0.8f, 2}), kTrim);
    b.box(at({0, 3.7f, -1.6f}, {2.44f, 0.35f, 1.8f}), kGlass);
    b.cylinder(at({0, 4.2f, -3.4f}, {1, 1.6f, 1}), 16, kTinted);
    b.cylinder(at({0, 5.1f, -3.4f}, {1.02f, 0.3f, 1.02f}), 16, kGlass);
    b.cylinder(at({0, 4.5f, 1.2f}, {0.15f, 3, 0.15f}), 8, kSteel);
    b.sphere(at({0, 6.05f, 1.2f}, glm::vec3(0.3f)), 6, 8, kLamp);
}

void boat(MeshBuilder& b) {
    hull(b, 5, 2, -0.4f, 0.1f, 0.6f);
    b.box(at({0, 1.0f, -0.6f}, {1.4f, 0.8f, 1.6f}), kTrim);
    b.box(at({0, 1.15f, -0.6f}, {1.44f, 0.3f, 1.4f}), kGlass);
    b.box(at({0, 0.6f, -2.55f}, {0.4f, 0.9f, 0.3f}), kSteel);
}

void tree(MeshBuilder& b) {
    // Weight 1 multiplies this green by the material's colour, so a white material leaves it as it
    // is.
    constexpr glm::vec4 leaves{0.25f, 0.55f, 0.2f, 1};
    b.cylinder(at({0, 1, 0}, {0.4f, 2, 0.4f}), 8, kBark);
    b.cylinder(at({0, 2.75f, 0}, {2.6f, 2.5f, 2.6f}), 10, leaves, 0.0f);
    // This cone starts at y = 2.8, inside the lower one, which reaches from 1.5 to 4. The last
    // factor of 1 keeps the tint weight.
    b.cylinder(at({0, 3.8f, 0}, {1.9f, 2.0f, 1.9f}), 10, leaves * glm::vec4(1.15f, 1.1f, 1.15f, 1), 0.0f);
}

void palmTree(MeshBuilder& b) {
    constexpr glm::vec4 fronds{0.3f, 0.6f, 0.22f, 1};
    // A trunk that leans a little more with every segment.
    glm::vec3 p(0);
    float lean = 0;
    for (int i = 0; i < 5; ++i) {
        lean += 4;
        const glm::vec3 up(std::sin(glm::radians(lean)), std::cos(glm::radians(lean)), 0);
        // Turning about -z by `lean` carries the y axis onto `up`. Each piece is 1.25 long but the
        // next starts only 1.15 further on, and this overlap covers the joints where the trunk
        // bends.
        b.cylinder(at(p + up * 0.6f, {0.35f - 0.03f * static_cast<float>(i), 1.25f, 0.35f - 0.03f * static_cast<float>(i)}, lean, {0, 0, -1}),
                   8, kBark);
        p += up * 1.15f;
    }
    for (int i = 0; i < 7; ++i) {
        const float yaw = 360.0f / 7 * static_cast<float>(i);
        // These steps act on the box in reverse order: it is scaled, moved out by half its length
        // of 2.4 so that its inner end sits at the origin, tilted, turned to its yaw and carried
        // to the trunk's top.
        glm::mat4 m = glm::translate(glm::mat4(1), p);
        m = glm::rotate(m, glm::radians(yaw), {0, 1, 0});
        m = glm::rotate(m, glm::radians(-25.0f), {1, 0, 0});
        m = glm::translate(m, {0, 0, 1.2f});
        b.box(glm::scale(m, {0.6f, 0.08f, 2.4f}), fronds);
    }
}

void building(MeshBuilder& b) {
    constexpr glm::vec4 walls{0.85f, 0.83f, 0.78f, 1};
    b.box(at({0, 6, 0}, {8, 12, 8}), walls);
    // The bands stand 0.03 out of each wall. Their centres lie 3 apart, at y = 1.9, 4.9, 7.9 and
    // 10.9.
    for (int floor = 0; floor < 4; ++floor) b.box(at({0, 1.9f + 3.0f * static_cast<float>(floor), 0}, {8.06f, 1.1f, 8.06f}), kGlass);
    b.box(at({0, 12.15f, 0}, {8.4f, 0.3f, 8.4f}), kSteel);
    // The door's front is at z = 4.07, ahead of the glass at 4.03, because it overlaps the lowest
    // band in height.
    b.box(at({0, 0.9f, 4.02f}, {1.4f, 1.8f, 0.1f}), kBark);
}

void bridge(MeshBuilder& b) {
    constexpr glm::vec4 deck{0.7f, 0.7f, 0.68f, 1};
    b.box(at({0, 3, 0}, {20, 0.6f, 4}), deck);
    // The piers end at y = 2.7, exactly the underside of the deck.
    for (float x : {-6.0f, 6.0f}) b.box(at({x, 1.1f, 0}, {1, 3.2f, 3}), kConcrete);
    for (float z : {-1.9f, 1.9f}) {
        b.box(at({0, 4.1f, z}, {20, 0.15f, 0.15f}), kTrim);
        for (int i = 0; i <= 10; ++i) b.box(at({-10.0f + 2.0f * static_cast<float>(i), 3.7f, z}, {0.15f, 0.8f, 0.15f}), kTrim);
    }
}

void buoy(MeshBuilder& b) {
    constexpr glm::vec4 red{0.85f, 0.12f, 0.1f, 1};
    b.cylinder(at({0, 0.1f, 0}, {1, 0.8f, 1}), 14, red);
    b.cylinder(at({0, 0.65f, 0}, {0.72f, 0.3f, 0.72f}), 14, kTrim);
    // The cone spans y = 0.4 to 1.2, and its lower half is hidden in the body and the collar.
    b.cylinder(at({0, 0.8f, 0}, {0.7f, 0.8f, 0.7f}), 14, red, 0.0f);
    b.sphere(at({0, 1.7f, 0}, glm::vec3(0.3f)), 6, 8, kLamp);
}

void gate(MeshBuilder& b) {
    for (float x : {-4.0f, 4.0f}) {
        b.cylinder(at({x, 3, 0}, {0.6f, 6, 0.6f}), 12, kTinted);
        b.cylinder(at({x, 0, 0}, {1.3f, 0.6f, 1.3f}), 12, kSteel);
    }
    // The top bar in stripes: tinted and white by turns.
    for (int i = 0; i < 7; ++i) {
        // Seven stripes fill x = -4.3 to 4.3, the outer edges of the posts. The 0.5 gives a
        // stripe's centre, about -3.69 for the first; an odd count makes both ends tinted.
        const float x = -4.3f + 8.6f / 7.0f * (static_cast<float>(i) + 0.5f);
        b.box(at({x, 6.1f, 0}, {8.6f / 7.0f, 0.7f, 0.5f}), i % 2 == 0 ? kTinted : kTrim);
    }
}

void arrow(MeshBuilder& b) {
    // A broad head on a stout shaft, thick enough to read from the side.
    const std::array<glm::vec2, 4> shaft{{{-0.3f, -1}, {0.3f, -1}, {0.3f, 0.1f}, {-0.3f, 0.1f}}};
    const std::array<glm::vec2, 3> head{{{-0.75f, 0.05f}, {0.75f, 0.05f}, {0, 1}}};
    b.prism(at({0, -0.2f, 0}, {1, 0.4f, 1}), shaft, kTinted);
    // The head is 0.02 thicker than the shaft, so their top and bottom faces stay apart where they
    // overlap, from z = 0.05 to 0.1.
    b.prism(at({0, -0.21f, 0}, {1, 0.42f, 1}), head, kTinted);
}

void rock(MeshBuilder& b) {
    constexpr glm::vec4 stone{0.55f, 0.53f, 0.5f, 1};
    constexpr int rings = 4, segments = 7;
    // A coarse sphere whose points are pushed in and out by a fixed pattern.
    auto point = [](int r, int s) {
        const float theta = glm::pi<float>() * static_cast<float>(r) / rings;
        const float phi = glm::two_pi<float>() * static_cast<float>(s % segments) / segments;
        // The bump, 0.8 to 1.1 on the inner rings, depends only on the ring and the wrapped
        // segment. Faces that share a corner therefore agree on its place, and segment 7 meets
        // segment 0 without a gap.
        const float bump = (r == 0 || r == rings) ? 1.0f : 0.8f + 0.3f * std::fabs(std::sin(static_cast<float>(r * 7 + (s % segments) * 13)));
        return glm::vec3(std::sin(theta) * std::cos(phi) * bump, (0.35f - std::cos(theta)) * 0.6f, std::sin(theta) * std::sin(phi) * bump);
    };
    const glm::vec3 centre(0, 0.2f, 0);
    auto face = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
        if (glm::dot(glm::cross(q - p, r - p), (p + q + r) / 3.0f - centre) < 0) std::swap(q, r);
        b.flatTriangle(p, q, r, stone);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            if (r > 0) face(point(r, s), point(r + 1, s + 1), point(r, s + 1));
            if (r < rings - 1) face(point(r, s), point(r + 1, s), point(r + 1, s + 1));
        }
}

void barrel(MeshBuilder& b) {
    constexpr glm::vec4 paint{0.2f, 0.35f, 0.65f, 1};
    b.cylinder(at({0, 0.6f, 0}, {0.8f, 1.2f, 0.8f}), 14, paint);
    for (float y : {0.25f, 0.95f}) b.cylinder(at({0, y, 0}, {0.83f, 0.08f, 0.83f}), 14, kSteel);
}

std::shared_ptr<Mesh> make(MeshShape shape) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    switch (shape) {
        case MeshShape::Box: b.box(glm::mat4(1), kTinted); break;
        // This replaces the contents of the mesh that `b` refers to, not the mesh object, so the
        // reference stays valid.
        case MeshShape::Plane: *mesh = Mesh::grid(11, 10.0f); break;
        case MeshShape::Quad: {
            // The grid faces up; stand it up to face -z.
            b.grid(at({0, 0, 0}, {1, 1, 1}, -90, {1, 0, 0}), 1, kTinted);
            break;
        }
        case MeshShape::Cylinder: b.cylinder(at({0, 0, 0}, {1, 2, 1}), 20, kTinted); break;
        case MeshShape::Sphere: b.sphere(glm::mat4(1), 12, 20, kTinted); break;
        case MeshShape::Cone: b.cylinder(at({0, 0.5f, 0}), 20, kTinted, 0.0f); break;
        case MeshShape::Capsule:
            // The tube needs no caps: whole spheres centred on its ends close it, bringing the
            // height to 2.
            b.cylinder(glm::mat4(1), 20, kTinted, 1.0f, false);
            b.sphere(at({0, 0.5f, 0}), 10, 20, kTinted);
            b.sphere(at({0, -0.5f, 0}), 10, 20, kTinted);
            break;
        case MeshShape::Ship: ship(b); break;
        case MeshShape::Boat: boat(b); break;
        case MeshShape::Tree: tree(b); break;
        case MeshShape::PalmTree: palmTree(b); break;
        case MeshShape::Building: building(b); break;
        case MeshShape::Bridge: bridge(b); break;
        case MeshShape::Buoy: buoy(b); break;
        case MeshShape::Gate: gate(b); break;
        case MeshShape::Arrow: arrow(b); break;
        case MeshShape::Rock: rock(b); break;
        case MeshShape::Barrel: barrel(b); break;
    }
    mesh->complete();
    return mesh;
}

}  // namespace

const char* toString(MeshShape shape) {
    // The names must follow the enum's order, as the value is the index. The count is taken from
    // Barrel, so that must stay the last shape.
    static constexpr const char* names[kMeshShapeCount] = {"Box",  "Plane", "Quad",     "Cylinder", "Sphere", "Cone",
                                                           "Capsule", "Ship", "Boat", "Tree",   "PalmTree", "Building",
                                                           "Bridge", "Buoy", "Gate",  "Arrow", "Rock",     "Barrel"};
    const int i = static_cast<int>(shape);
    return i >= 0 && i < kMeshShapeCount ? names[i] : "?";
}

std::shared_ptr<const Mesh> builtinMesh(MeshShape shape) {
    static std::array<std::shared_ptr<const Mesh>, kMeshShapeCount> cache;
    const int i = static_cast<int>(shape);
    // Any value outside the enum's range gets the box instead of indexing past the cache.
    if (i < 0 || i >= kMeshShapeCount) return builtinMesh(MeshShape::Box);
    // The cache keeps its own reference, so a mesh outlives its users and is built once.
    if (!cache[i]) cache[i] = make(shape);
    return cache[i];
}

}  // namespace tw
