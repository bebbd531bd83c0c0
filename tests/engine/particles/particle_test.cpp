// Particle effects simulated on the game clock: bursts, rates, limits, stopping, one-shot
// effects, presets and a frozen game.
#include "engine/particles/particle_system.hpp"
#include "engine/render/quality_settings.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

// Sets up particle systems on an engine with an empty scene, lets simulated time pass and compares
// the number of live particles with what the settings add up to. Each test builds its system
// through `make`, which holds back waking until the settings are in place, and then advances the
// clock with `seconds` or `frames`. Counts read before any time has passed show the burst alone,
// later ones add the rate and subtract the particles that have died. Lifetimes are therefore
// picked to be clearly longer or shorter than the simulated time.
class ParticleTest : public EngineTest {
protected:
    ParticleTest() { engine.createScene("Test"); }

    /// A system set up by `setUp` before it wakes.
    template <class F>
    ParticleSystem& make(F&& setUp) {
        // The component is added to an inactive object, so it wakes at the second `setActive`,
        // after `setUp` has run. On an active object the burst would go off with the default
        // settings.
        GameObject& o = engine.createObject("Effect");
        o.setActive(false);
        auto& ps = o.addComponent<ParticleSystem>();
        setUp(ps);
        o.setActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, ABurstGoesOffAtPlayAndTheRateKeepsEmitting) {
    auto& ps = make([](ParticleSystem& p) {
        p.burstCount = 30;
        p.rateOverTime = 60;
        // Ten seconds of life outlast the one second simulated, so no particle dies: 30 from the
        // burst and 60 from the rate make 90.
        p.startLifetime = {10, 10};
    });
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 30u);
    seconds(1);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 90.0, 1.0);
}

TEST_F(ParticleTest, TheLimitHoldsWhateverTheRate) {
    auto& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 1e9f;
        p.maxParticles = 50;
        p.burstCount = 1000;
    });
    // Read before any frame, this is the burst of 1000 cut to 50; the three frames after it put
    // the rate to the same test.
    EXPECT_EQ(ps.particleCount(), 50u);
    frames(3);
    EXPECT_EQ(ps.particleCount(), 50u);
}

TEST_F(ParticleTest, TheQualityLevelThinsBurstsRatesAndTheLimitAtOnce) {
    QualitySettings& quality = provideQualitySettings(engine, {QualityLevel{"Thin", 1, false, 1024, 50, true, 0.25f, 500},
                                                               QualityLevel{"Full", 1, false, 1024, 50, true, 1.0f, 500}});
    // The level must be chosen before `make`, because the burst goes off as the system wakes: 30 *
    // 0.25 = 7.5, rounded up to 8.
    quality.setLevel(0);
    auto& ps = make([](ParticleSystem& p) {
        p.burstCount = 30;
        p.rateOverTime = 60;
        p.maxParticles = 100;
        p.startLifetime = {100, 100};
    });
    EXPECT_EQ(ps.particleCount(), 8u) << "a quarter of the burst, rounded up";
    seconds(1);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 8.0 + 15.0, 1.0) << "a quarter of the rate";
    // Lives of 100 s keep every particle, so 11 s at 15 per second would bring the count to 8 +
    // 165 = 173 without the limit of 100 * 0.25 = 25.
    seconds(10);
    EXPECT_EQ(ps.particleCount(), 25u) << "a quarter of the limit";
    EXPECT_EQ(ps.maxParticles, 100) << "the designer's values stay";

    // The raised limit is 100 again, so the 25 particles already there and 60 new ones fit under
    // it.
    quality.setLevel(1);
    seconds(1);
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 25.0 + 60.0, 1.0) << "the whole rate from the next step";
}

TEST_F(ParticleTest, StoppedParticlesLiveOutTheirLivesAndClearEndsThem) {
    auto& ps = make([](ParticleSystem& p) {
        p.rateOverTime = 100;
        p.startLifetime = {0.5f, 0.5f};
    });
    seconds(0.3);
    // About 30 particles are out by now, none older than 0.3 s. The 0.6 s that follow are longer
    // than a whole life of 0.5 s, so even the youngest is gone.
    ps.Stop();
    const std::size_t left = ps.particleCount();
    EXPECT_GT(left, 0u);
    EXPECT_TRUE(ps.isAlive());
    seconds(0.6);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
    ps.Play();
    // Shorter than a life, so there are still live particles for `StopAndClear` to remove.
    seconds(0.2);
    ps.StopAndClear();
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleTest, AOneShotEffectStopsAfterItsDuration) {
    auto& ps = make([](ParticleSystem& p) { p.applyPreset(ParticleSystem::Preset::Burst); });
    EXPECT_FALSE(ps.looping);
    EXPECT_EQ(ps.particleCount(), 60u);
    seconds(1.5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u);
    // Nothing is left from the first run, so a count of 60 means that the whole burst has gone off
    // a second time.
    ps.Play();  // a checkpoint reached again
    EXPECT_EQ(ps.particleCount(), 60u);
}

TEST_F(ParticleTest, PresetsSetTheLookButNotWhetherItPlays) {
    const struct {
        ParticleSystem::Preset preset;
        ParticleSystem::Blend blend;
        ParticleSystem::RenderMode mode;
    } cases[] = {
        {ParticleSystem::Preset::Rain, ParticleSystem::Blend::Alpha, ParticleSystem::RenderMode::Stretched},
        {ParticleSystem::Preset::Dust, ParticleSystem::Blend::Alpha, ParticleSystem::RenderMode::Billboard},
        {ParticleSystem::Preset::Smoke, ParticleSystem::Blend::Alpha, ParticleSystem::RenderMode::Billboard},
        {ParticleSystem::Preset::Fire, ParticleSystem::Blend::Additive, ParticleSystem::RenderMode::Billboard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        auto& ps = make([&](ParticleSystem& p) {
            // Here the preset is named through the field, without `applyPreset`; the look must
            // follow from it, while `playOnAwake` keeps the value given beside it.
            p.preset = c.preset;
            p.playOnAwake = false;
        });
        EXPECT_EQ(ps.blend, c.blend);
        EXPECT_EQ(ps.renderMode, c.mode);
        EXPECT_FALSE(ps.isPlaying());
        ps.Play();
        seconds(0.5);
        EXPECT_GT(ps.particleCount(), 0u);
    }
}

TEST_F(ParticleTest, RainFallsAndAFrozenGameFreezesIt) {
    auto& ps = make([](ParticleSystem& p) { p.preset = ParticleSystem::Preset::Rain; });
    ps.transform().setPosition({0, 20, 0});
    seconds(0.5);
    ASSERT_GT(ps.particleCount(), 0u);
    for (const Particle& p : ps.particles()) EXPECT_LT(p.velocity.y, 0.0f);
    // A copy, so that the later state is compared with this moment and not with itself.
    const std::vector<Particle> before = ps.particles();
    // With a scale of zero, frames go on but game time stands still. Every particle has a downward
    // speed, so any time that passed would show in the position.
    engine.time().setTimeScale(0);
    seconds(0.5);
    ASSERT_EQ(ps.particles().size(), before.size());
    EXPECT_EQ(ps.particles().front().position, before.front().position);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    // No time passes between waking and reading, so the velocities are those of the five burst
    // particles as they were emitted.
    auto run = [&](int seed) {
        auto& ps = make([&](ParticleSystem& p) {
            p.randomSeed = seed;
            p.shape = ParticleSystem::Shape::Sphere;
            p.burstCount = 5;
        });
        std::vector<glm::vec3> out;
        for (const Particle& p : ps.particles()) out.push_back(p.velocity);
        return out;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST_F(ParticleTest, ColourAndSizeChangeOverALife) {
    auto& ps = make([](ParticleSystem& p) {
        p.startColor = {1, 1, 1, 1};
        p.endColor = {1, 0, 0, 0};
        p.endSizeScale = 3;
        p.playOnAwake = false;
    });
    Particle p;
    p.lifetime = 2;
    p.size = 1;
    // Age 1 of lifetime 2 is halfway: green, blue and alpha go from 1 to 0.5, and the size scale
    // is midway between 1 and 3, which makes 2.
    p.age = 1;
    EXPECT_EQ(ps.colorAt(p), glm::vec4(1, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(ps.sizeAt(p), 2.0f);
}

}  // namespace
}  // namespace tw::testing
