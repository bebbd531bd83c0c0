#pragma once
// The engine's quality levels (see QualityLevel) and the one in use. A new level applies at
// once: the renderer reads the level every frame (render scale, shadows, fog, draw distance)
// and particle effects every step (their share of particles). The level stays for the run,
// across scene loads; the game keeps its own record of the level to apply at the next start.
// The state dump's "quality" section shows the level in use and the render resolution.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/quality_level.hpp"

namespace tw {

class Engine;

class QualitySettings {
public:
    /// `levels` lowest first; without any, the built-in levels. The highest level is in use
    /// until a level is chosen.
    explicit QualitySettings(std::vector<QualityLevel> levels = defaultQualityLevels());

    const std::vector<QualityLevel>& levels() const { return levels_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    /// The index of the level in use.
    int level() const { return current_; }
    /// The level in use.
    const QualityLevel& current() const { return levels_[static_cast<std::size_t>(current_)]; }
    /// Uses level `index` from now on, held to the levels there are; returns the index used.
    int setLevel(int index);

    /// The render resolution asked for (width, height in pixels), or (0, 0) for the screen's.
    glm::ivec2 requestedResolution() const { return requested_; }
    /// Asks for the 3D scene to be drawn at `width` x `height` pixels (at most the screen's
    /// height in lines, with the screen's shape); a size below 1 x 1 goes back to the screen's.
    void setResolution(int width, int height);

    /// The size in pixels the 3D scene is drawn at on a screen of `screen` pixels: the lines
    /// asked for (never more than the screen has) times the level's render scale, as wide as
    /// the screen's shape makes them; at least 1 x 1.
    glm::ivec2 sceneSize(glm::ivec2 screen) const;

private:
    std::vector<QualityLevel> levels_;
    int current_ = 0;
    glm::ivec2 requested_{0, 0};
};

/// The engine's quality settings: made with the built-in levels on first use when none was
/// provided, with their state-dump section.
QualitySettings& qualitySettings(Engine& engine);
/// Provides quality settings with `levels` to `engine` (the levels of the configuration).
QualitySettings& provideQualitySettings(Engine& engine, std::vector<QualityLevel> levels);
/// The share of particles of the level in use, 1 when the engine has no quality settings.
float particleShare(const Engine& engine);

}  // namespace tw
