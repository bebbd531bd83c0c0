#pragma once
// The engine's built-in meshes: basic shapes and simple models for harbour scenes. Models face
// +z (their bow or front), stand on y = 0 (the waterline for floating ones) and take the
// material's colour on their main part (hull, walls, crown, posts), keeping their own colours
// elsewhere (windows, trim, trunks).
//
//   Box       1 x 1 x 1, centred          Plane     10 x 10 in XZ, facing up, 11 x 11 vertices
//   Quad      1 x 1 in XY, facing -z      Cylinder  diameter 1, height 2, centred
//   Sphere    diameter 1, centred         Cone      base diameter 1 at y = 0, tip at y = 1
//   Capsule   diameter 1, height 2        Ship      12 long, 4 wide, hull from y = -1
//   Boat      5 long, 2 wide              Tree      4.8 high      PalmTree  6 high
//   Building  8 x 8, 12 high              Bridge    20 long along x, 4 wide, deck at y = 3
//   Buoy      1 wide, 1.9 high            Gate      posts 8 apart, 6.4 high (drive through along z)
//   Arrow     2 long, 1.5 wide, centred   Rock      about 2 wide      Barrel   0.8 wide, 1.2 high
#include <memory>


namespace tw {

struct Mesh;

enum class MeshShape {
    Box, Plane, Quad, Cylinder, Sphere, Cone, Capsule,
    Ship, Boat, Tree, PalmTree, Building, Bridge, Buoy, Gate, Arrow, Rock, Barrel,
};

inline constexpr int kMeshShapeCount = static_cast<int>(MeshShape::Barrel) + 1;

/// The shape's name, as scene files write it ("Box", "Ship", ...).
const char* toString(MeshShape shape);

/// The built-in mesh of `shape`, made on first use and shared.
std::shared_ptr<const Mesh> builtinMesh(MeshShape shape);

}  // namespace tw
