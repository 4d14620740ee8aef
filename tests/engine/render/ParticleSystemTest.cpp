/*
 * Drives particle systems through emission, ageing, colour, simulation space and seeding, and
 * checks the resulting particles. Two tests take `MakeBurst`, which gives a one-cycle system with
 * a single burst, and let the engine advance it with `Step` and `RunFor` or call `Simulate`
 * directly for exact times. The rate test sets up its own looping system instead. The simulation
 * space test goes on to submit to a `RenderQueue` and reads the quad back.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "support/EngineTest.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Gradient;
using Engine::ParticleSystem;

using ParticleSystemTest = EngineTest;

// The rate is 0, so the particle count comes from the burst at time 0 alone. Equal minimum and
// maximum lifetimes make all the particles die together, while the speeds still vary between 1 and
// 3.
ParticleSystem& MakeBurst(int count, float lifetime = 1.0f) {
    auto& ps = GameObject::Create("Fx").AddComponent<ParticleSystem>();
    ps.m_looping = false;
    ps.m_duration = 1;
    ps.m_rateOverTime = 0;
    ps.m_bursts = {{0, count}};
    ps.m_startLifetimeMin = ps.m_startLifetimeMax = lifetime;
    ps.m_startSpeedMin = 1;
    ps.m_startSpeedMax = 3;
    return ps;
}

TEST_F(ParticleSystemTest, BurstAtStartFiresOnceAndParticlesDieAtTheirLifetime) {
    ParticleSystem& ps = MakeBurst(30, 0.5f);
    EXPECT_TRUE(ps.IsPlaying());  // play on awake
    Step();
    EXPECT_EQ(ps.Particles().size(), 30u);
    Step(10);
    EXPECT_EQ(ps.Particles().size(), 30u);  // no second burst within the cycle
    // Together with the 11 steps already taken, this has to carry the particles past their
    // lifetime of 0.5.
    RunFor(0.4);
    EXPECT_TRUE(ps.Particles().empty());
    RunFor(1.0);
    EXPECT_FALSE(ps.IsAlive());  // the cycle ended without looping
}

TEST_F(ParticleSystemTest, RateEmitsWholeParticlesOverTimeAndLoopsRefireBursts) {
    auto& ps = GameObject::Create("Fx").AddComponent<ParticleSystem>();
    ps.m_duration = 1;
    ps.m_rateOverTime = 10;
    ps.m_bursts = {{0.5f, 3}};
    // A lifetime of 100 outlasts the simulated 1.75 seconds, so no particle dies and the sizes
    // below are running totals of what was emitted.
    ps.m_startLifetimeMin = ps.m_startLifetimeMax = 100;
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.Particles().size(), 2u);  // 2.5 owed, 2 emitted
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.Particles().size(), 3u + 7u);  // burst at 0.5, rate total 7.5 → 7
    ps.Simulate(1.0f);                          // into the second cycle, past its burst
    // Time is now 1.75: the rate has given 17 in all, 7 before and 10 now, and the burst fired
    // again at 1.5, which makes 23.
    EXPECT_EQ(ps.Particles().size(), 10u + 3u + 10u);
    ps.m_maxParticles = 20;
    ps.Emit(50);
    EXPECT_EQ(ps.Particles().size(), 23u);  // already above the cap: nothing more
}

TEST_F(ParticleSystemTest, ColourOverLifetimeMultipliesStartColourByTheGradient) {
    ParticleSystem& ps = MakeBurst(1, 2.0f);
    ps.m_startColor = {1, 1, 1, 0.8f};
    // The palette gradient: white to the colour by half life, then fading out.
    const Color c{0.2f, 0.4f, 1.0f, 1};
    ps.m_colorOverLifetimeEnabled = true;
    // Colour and alpha have separate keys. With a lifetime of 2, age 1 is the half-way point,
    // where the colour reaches `c` and alpha is still 1. Age 1.5 is at 0.75, half-way down the
    // fade, so alpha is 0.8 * 0.5 = 0.4.
    ps.m_colorOverLifetime = Gradient({{Color::White(), 0}, {c, 0.5f}}, {{1, 0.5f}, {0, 1}});
    // A step of zero length still fires the burst at time 0, which leaves a particle of age 0 to
    // compare with the plain start colour.
    ps.Simulate(0);
    ASSERT_EQ(ps.Particles().size(), 1u);
    EXPECT_EQ(ps.ColorOf(ps.Particles()[0]), (Color{1, 1, 1, 0.8f}));
    ps.Simulate(1.0f);
    Color half = ps.ColorOf(ps.Particles()[0]);
    EXPECT_NEAR(half.r, 0.2f, 1e-5);
    EXPECT_NEAR(half.a, 0.8f, 1e-5);
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.ColorOf(ps.Particles()[0]).a, 0.4f, 1e-5);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhileLocalOnesFollowTheEmitter) {
    for (auto space : {Engine::SimulationSpace::World, Engine::SimulationSpace::Local}) {
        ParticleSystem& ps = MakeBurst(1);
        ps.m_simulationSpace = space;
        // Without speed the particle stays where it was emitted, so the emitter's move from 3 to
        // 10 is the sole thing that can shift it.
        ps.m_startSpeedMin = ps.m_startSpeedMax = 0;
        ps.transform().SetPosition({3, 0, 0});
        ps.Simulate(0);
        ps.transform().SetPosition({10, 0, 0});
        Engine::RenderQueue q;
        ps.Submit(q, nullptr);
        // The queue has to be finished before its items are read.
        q.Finish();
        auto v = q.VerticesOf(q.Items()[0]);
        // Corners 0 and 2 lie opposite each other, so their midpoint is the quad's centre whatever
        // its size.
        float centreX = (v[0].position.x + v[2].position.x) / 2;
        EXPECT_NEAR(centreX, space == Engine::SimulationSpace::World ? 3 : 10, 1e-4);
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndStopClears) {
    auto positions = [&] {
        // Seeding comes before the system is created and simulated, so both runs draw the same
        // random numbers from the start.
        Engine::Random::InitState(42);
        ParticleSystem& ps = MakeBurst(20);
        ps.m_shapeRadius = 0.5f;
        ps.Simulate(0.1f);
        std::vector<float> xs;
        for (const auto& p : ps.Particles()) xs.push_back(p.position.x);
        ps.Stop(true);
        EXPECT_TRUE(ps.Particles().empty());
        EXPECT_FALSE(ps.IsAlive());
        return xs;
    };
    // The lambda builds a new system on both calls; equal lists mean the same positions in the
    // same order.
    EXPECT_EQ(positions(), positions());
}

}  // namespace
