#pragma once
// One of the engine's quality levels as the deployment configuration sets it ([[quality]] in
// content/config/game.toml, lowest first): how much of the render resolution is drawn, whether
// the sun casts shadows and how far, whether scenes' fog is drawn, the share of each particle
// effect's particles and the farthest distance drawn. The game picks a level by its index.
#include <string>
#include <vector>

namespace tw {

struct QualityLevel {
    std::string name;
    /// Share of the render resolution's width and height drawn for the 3D scene (above 0, at
    /// most 1); the picture is scaled up to the screen, the interface always drawn sharp.
    float renderScale = 1.0f;
    /// The first directional light casts shadows from opaque meshes onto lit surfaces.
    bool shadows = true;
    /// Texels on a side of the shadow map.
    int shadowResolution = 2048;
    /// How far from the camera shadows reach, in world units.
    float shadowDistance = 120.0f;
    /// Whether the scenes' fog is drawn (off: as if no scene asked for fog).
    bool fog = true;
    /// Share of each particle effect's emission rate, bursts and maximum count (0 to 1).
    float particleShare = 1.0f;
    /// Nothing farther from a camera than this is drawn, in world units (a camera's own far
    /// plane may be nearer).
    float drawDistance = 1000.0f;

    friend bool operator==(const QualityLevel&, const QualityLevel&) = default;
};

/// The four built-in levels, 0 to 3 (used when the configuration names none).
std::vector<QualityLevel> defaultQualityLevels();

}  // namespace tw
