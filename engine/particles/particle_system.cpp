/*
 * Simulates the particles of one effect and works out the colour, size and world position to draw
 * them with. awake settles the fields, seeds the generator and may call Play; after that update
 * feeds each frame's time to simulate, which moves and retires the live particles before it emits
 * new ones. Bursts and the steady rate both go through Emit, which enforces the particle cap and
 * leaves the making of each particle to emitOne. Colour and size are not stored per frame but
 * derived from a particle's age on request.
 */
#include "engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/loop/engine.hpp"
#include "engine/render/material_fields.hpp"
#include "engine/render/quality_settings.hpp"

namespace tw {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // The numbers paired with the enum names here and below must match the enumerators' order in
    // the header: Fire is 4 because it is the fifth Preset.
    t.field("preset", &ParticleSystem::preset, {{"Custom", 0}, {"Rain", 1}, {"Dust", 2}, {"Smoke", 3}, {"Fire", 4}, {"Burst", 5}})
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startSpin", &ParticleSystem::startSpin)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("endSizeScale", &ParticleSystem::endSizeScale)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("force", &ParticleSystem::force)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("shape", &ParticleSystem::shape, {{"Point", 0}, {"Sphere", 1}, {"Hemisphere", 2}, {"Cone", 3}, {"Box", 4}})
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeBox", &ParticleSystem::shapeBox)
        .field("simulationSpace", &ParticleSystem::simulationSpace, {{"Local", 0}, {"World", 1}})
        .field("renderMode", &ParticleSystem::renderMode, {{"Billboard", 0}, {"Stretched", 1}})
        .field("blend", &ParticleSystem::blend, {{"Alpha", 0}, {"Additive", 1}})
        .field("lengthScale", &ParticleSystem::lengthScale)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("StopAndClear", &ParticleSystem::StopAndClear)
        .op("Clear", &ParticleSystem::Clear)
        .op("Emit", &ParticleSystem::Emit);
    // The texture and colour live in `material`, not in the component, so nestedField gets this
    // accessor to reach them.
    Material& (*material)(ParticleSystem&) = [](ParticleSystem& p) -> Material& { return p.material; };
    t.addField(nestedField("particleTexture", material, &Material::mainTexture)).addField(nestedField("particleColor", material, &Material::color));
}

void ParticleSystem::applyPreset(Preset p) {
    // The presets below fill this struct by position, so a member added or moved here must be
    // added or moved in every list.
    struct Look {
        bool looping;
        float duration;
        glm::vec2 lifetime, speed, size, spin;
        glm::vec4 start, end;
        float endSize, gravity, drag;
        glm::vec3 force;
        float rate;
        int burst;
        Shape shape;
        float radius, angle;
        glm::vec3 box;
        RenderMode mode;
        Blend blend;
        float length;
    };
    Look l{};
    switch (p) {
        // Returns before the copying below, so a Custom effect keeps its own field values.
        case Preset::Custom: return;
        // The Box shape emits straight up, so the negative speeds make the rain fall. At 900 a
        // second and about 1.1 s of life, some 990 drops are alive at once, just under the default
        // maxParticles of 1000.
        case Preset::Rain:  // falls from a flat box above the scene: scale the object to cover the area
            l = {true, 1, {1.0f, 1.2f}, {-22, -18}, {0.025f, 0.035f}, {0, 0}, {0.75f, 0.8f, 0.9f, 0.5f}, {0.75f, 0.8f, 0.9f, 0.35f}, 1, 0, 0,
                 {0, 0, 0}, 900, 0, Shape::Box, 0.5f, 0, {30, 0.1f, 30}, RenderMode::Stretched, Blend::Alpha, 0.04f};
            break;
        case Preset::Dust:
            l = {true, 5, {3, 5}, {0.1f, 0.4f}, {0.5f, 1.2f}, {-20, 20}, {0.75f, 0.68f, 0.55f, 0.35f}, {0.75f, 0.68f, 0.55f, 0}, 2, 0, 0,
                 {0.3f, 0.05f, 0}, 12, 0, Shape::Box, 0.5f, 0, {10, 1, 10}, RenderMode::Billboard, Blend::Alpha, 0};
            break;
        case Preset::Smoke:
            l = {true, 5, {3, 4}, {1, 1.8f}, {0.6f, 1}, {-30, 30}, {0.3f, 0.3f, 0.3f, 0.6f}, {0.6f, 0.6f, 0.6f, 0}, 3.5f, 0, 0.3f,
                 {0, 0.5f, 0}, 15, 0, Shape::Cone, 0.3f, 15, {1, 1, 1}, RenderMode::Billboard, Blend::Alpha, 0};
            break;
        case Preset::Fire:
            l = {true, 5, {0.6f, 1}, {1.5f, 2.5f}, {0.5f, 0.8f}, {-60, 60}, {1, 0.75f, 0.25f, 0.9f}, {0.9f, 0.15f, 0.05f, 0}, 0.3f, 0, 0,
                 {0, 1.5f, 0}, 40, 0, Shape::Cone, 0.35f, 12, {1, 1, 1}, RenderMode::Billboard, Blend::Additive, 0};
            break;
        // With no rate, all 60 particles come from the burst in Play. Emission ends after 1 s,
        // while particles can live up to 1.2 s.
        case Preset::Burst:
            l = {false, 1, {0.6f, 1.2f}, {5, 9}, {0.25f, 0.45f}, {0, 0}, {1, 0.9f, 0.35f, 1}, {1, 0.45f, 0.1f, 0}, 0.4f, 0.6f, 1,
                 {0, 0, 0}, 0, 60, Shape::Sphere, 0.5f, 0, {1, 1, 1}, RenderMode::Billboard, Blend::Additive, 0};
            break;
    }
    looping = l.looping;
    duration = l.duration;
    startLifetime = l.lifetime;
    startSpeed = l.speed;
    startSize = l.size;
    startSpin = l.spin;
    startColor = l.start;
    endColor = l.end;
    endSizeScale = l.endSize;
    gravityModifier = l.gravity;
    drag = l.drag;
    force = l.force;
    rateOverTime = l.rate;
    burstCount = l.burst;
    shape = l.shape;
    shapeRadius = l.radius;
    shapeAngle = l.angle;
    shapeBox = l.box;
    renderMode = l.mode;
    blend = l.blend;
    lengthScale = l.length;
}

// The preset and the seed must come before Play, whose burst already uses the preset's fields and
// draws from `rng_`.
void ParticleSystem::awake() {
    if (preset != Preset::Custom) applyPreset(preset);
    // minstd_rand turns a seed of 0 into 1, so without the offset randomSeed 0 and 1 would give
    // the same sequence.
    rng_.seed(static_cast<std::uint32_t>(randomSeed) + 1u);
    if (playOnAwake) Play();
}

void ParticleSystem::update() { simulate(static_cast<float>(engine().time().deltaTime())); }

// Live particles stay and the generator is not reseeded, so a restart adds to what is already
// there.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    if (emissionEnabled) Emit(qualityShare(burstCount));
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // qualityShare gives 0 for a negative maxParticles, so the cast cannot wrap to a huge limit.
    // If the limit falls below the live count, nothing is removed; emission waits until enough
    // particles have expired.
    const auto limit = static_cast<std::size_t>(qualityShare(maxParticles));
    for (int i = 0; i < count && particles_.size() < limit; ++i) emitOne();
}

float ParticleSystem::qualityShare() const { return std::clamp(particleShare(engine()), 0.0f, 1.0f); }

int ParticleSystem::qualityShare(int count) const {
    if (count <= 0) return 0;
    // Rounds up, so 10 at a share of 0.25 gives 3. The small subtraction keeps float error from
    // adding one: 7.00001 gives 7, not 8.
    return static_cast<int>(std::ceil(static_cast<float>(count) * qualityShare() - 1e-4f));
}

// Also works when `r.x` is above `r.y`. Equal ends still use up a random number.
float ParticleSystem::range(glm::vec2 r) {
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
    return r.x + (r.y - r.x) * u;
}

void ParticleSystem::emitOne() {
    auto unit = [&] { return range({0.0f, 1.0f}); };
    // A direction within `angle` degrees of up, and a direction anywhere.
    auto withinCone = [&](float angleDeg) {
        const float cosMax = std::cos(glm::radians(std::clamp(angleDeg, 0.0f, 180.0f)));
        // Drawing the height evenly between cosMax and 1 spreads directions evenly over the cap;
        // drawing the angle evenly would crowd them around the axis. 90 degrees gives heights from
        // 0 to 1, 180 the whole sphere.
        const float y = 1.0f - unit() * (1.0f - cosMax);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y)), phi = unit() * glm::two_pi<float>();
        return glm::vec3(r * std::cos(phi), y, r * std::sin(phi));
    };
    glm::vec3 pos(0), dir(0, 1, 0);
    switch (shape) {
        case Shape::Point: dir = withinCone(shapeAngle); break;
        case Shape::Sphere:
        case Shape::Hemisphere:
            dir = withinCone(shape == Shape::Sphere ? 180.0f : 90.0f);
            // The cube root fills the volume evenly: half the radius holds an eighth of the
            // volume, and a draw of 0.125 gives half the radius.
            pos = dir * shapeRadius * std::cbrt(unit());
            break;
        case Shape::Cone: {
            // The square root does the same for a disc: a draw of 0.25 gives half the radius.
            const float r = shapeRadius * std::sqrt(unit()), phi = unit() * glm::two_pi<float>();
            pos = glm::vec3(r * std::cos(phi), 0, r * std::sin(phi));
            dir = withinCone(shapeAngle);
            break;
        }
        case Shape::Box: pos = (glm::vec3(unit(), unit(), unit()) - 0.5f) * shapeBox; break;
    }
    Particle p;
    // colorAt and sizeAt divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(range(startLifetime), 1e-3f);
    p.size = range(startSize);
    p.spin = range(startSpin);
    p.rotation = unit() * 360.0f;
    const float speed = range(startSpeed);
    // World particles are placed once, at birth, and do not follow the object afterwards; Local
    // ones do, through worldPosition.
    if (simulationSpace == Space::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().transformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    // Written this way round, the test also turns away NaN.
    if (!(dt > 0)) return;
    const glm::vec3 pull = glm::vec3(0, -9.81f, 0) * gravityModifier + force;
    // Without the floor, a large drag or a long frame would reverse the motion: drag 30 at 0.05 s
    // gives -0.5.
    const float slow = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * slow;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before emission, which frees their places under the cap in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    time_ += dt;
    if (emissionEnabled && rateOverTime > 0) {
        // The quality level's share of the rate; what it leaves out is never owed.
        const float rate = rateOverTime * qualityShare();
        // At 10 a second and 0.016 s frames the debt grows by 0.16, so the seventh frame reaches
        // 1.12, emits one particle and keeps 0.12. The bound keeps a very long frame from asking
        // for a huge count.
        emitDebt_ = std::min(emitDebt_ + rate * dt, static_cast<float>(std::max(maxParticles, 0)) + 1.0f);
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
    }
    const float length = std::max(duration, 1e-3f);
    if (time_ >= length) {
        if (looping) {
            // Keeps the overshoot: 5.02 s in a 5 s loop goes on from 0.02. A step spanning several
            // loops still fires one burst.
            time_ = std::fmod(time_, length);
            if (emissionEnabled) Emit(qualityShare(burstCount));
        } else {
            playing_ = false;
        }
    }
}

glm::vec4 ParticleSystem::colorAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::sizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With endSizeScale 3.5, a particle halfway through its life is 2.25 times its birth size.
    return p.size * (1.0f + (endSizeScale - 1.0f) * t);
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == Space::World ? p.position : transform().transformPoint(p.position);
}

}  // namespace tw
