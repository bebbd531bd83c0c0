#pragma once
// Particle effects: rain, dust, smoke, fire, a burst of sparks. A ParticleSystem emits particles
// from a shape around its object, moves them each frame on the game clock (so a paused game
// freezes them and headless runs simulate them too) and a front end draws them as small
// camera-facing sprites, or streaks along their motion, tinted from `startColor` to `endColor`
// over their life.
//
// The engine's quality level sets the share of particles drawn: rates, bursts and the maximum
// count are that share of the fields' values (rounded up), so a lower level thins every effect
// at once while the fields keep what the designer set.
//
// A preset other than Custom sets the look and motion fields (shape, speeds, sizes, colours,
// rates, blending) when the component wakes; `playOnAwake`, `emissionEnabled`, `maxParticles`
// and `randomSeed` stay as set. The emission shape follows the object's scale: a rain area is
// sized by scaling its object.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace tw {

struct Particle {
    glm::vec3 position{0.0f};  // in the world, or in the object's frame for Local simulation
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 1;       // at birth
    float spin = 0;       // degrees per second
    float rotation = 0;   // degrees
};

class ParticleSystem : public Component {
    TW_COMPONENT(ParticleSystem, Component)
public:
    enum class Preset { Custom, Rain, Dust, Smoke, Fire, Burst };
    enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
    enum class Space { Local, World };
    enum class RenderMode { Billboard, Stretched };
    enum class Blend { Alpha, Additive };

    Preset preset = Preset::Custom;
    bool playOnAwake = true;
    /// Whether the effect starts over after `duration` seconds; a one-shot effect stops emitting.
    bool looping = true;
    float duration = 5.0f;
    /// Ranges (min, max) that each new particle's values are drawn from.
    glm::vec2 startLifetime{2.0f, 3.0f};
    glm::vec2 startSpeed{1.0f, 2.0f};
    glm::vec2 startSize{0.3f, 0.5f};
    glm::vec2 startSpin{0.0f, 0.0f};
    glm::vec4 startColor{1.0f};
    /// The colour (and opacity) at the end of a particle's life.
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// The size at the end of a particle's life, as a multiple of its start size.
    float endSizeScale = 1.0f;
    /// Times the world's gravity (9.81 downwards) that pulls the particles.
    float gravityModifier = 0.0f;
    /// Slows particles by this fraction of their speed per second.
    float drag = 0.0f;
    /// A constant push (acceleration) in world units, on top of gravity: wind, the lift of smoke.
    glm::vec3 force{0.0f};
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Particles emitted at once when the effect starts (and at each loop).
    int burstCount = 0;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.5f;
    /// Cone: half the opening angle, in degrees.
    float shapeAngle = 25.0f;
    /// Box: its size.
    glm::vec3 shapeBox{1.0f};
    Space simulationSpace = Space::World;
    RenderMode renderMode = RenderMode::Billboard;
    Blend blend = Blend::Alpha;
    /// Stretched: the streak's length per unit of speed, in seconds.
    float lengthScale = 0.05f;
    int randomSeed = 1;
    /// The picture of each particle (its mainTexture, the field "particleTexture") and its tint
    /// (color, "particleColor"); without a texture a particle is a soft round spot.
    Material material;

    /// Starts (or restarts) emitting; a burst goes off at once.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops emitting and removes every particle.
    void StopAndClear();
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles at once, playing or not (up to the quality level's share of
    /// `maxParticles`).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    /// Still has something to show: emitting, or particles alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since the effect last started (within the current loop).
    float playTime() const { return time_; }

    /// Moves the simulation on by `dt` seconds (what update does with the frame's game time).
    void simulate(float dt);
    /// Sets the look and motion fields to those of `p` (see the top of this file).
    void applyPreset(Preset p);

    /// The colour and size factor of a particle `age` seconds into a life of `lifetime`.
    glm::vec4 colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;
    /// A particle's position in the world.
    glm::vec3 worldPosition(const Particle& p) const;

    static void describe(TypeBuilder<ParticleSystem>& t);

protected:
    void awake() override;
    void update() override;

private:
    void emitOne();
    /// The quality level's share of particles (0 to 1), and that share of `count`, rounded up.
    float qualityShare() const;
    int qualityShare(int count) const;
    float range(glm::vec2 r);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    std::minstd_rand rng_;
};

}  // namespace tw
