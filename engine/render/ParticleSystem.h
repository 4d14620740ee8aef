#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Material;
class Sprite;

enum class SimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

/// A burst of emission at a moment of the emitter's cycle.
struct ParticleBurst {
    float time = 0;  // seconds from the start of the cycle
    int count = 10;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

/// One live particle. Position and velocity are in the simulation space.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
    float startSize = 1;
    Color startColor = Color::White();
    float rotation = 0;  // degrees
};

/// A CPU particle emitter: continuous and burst emission from a circle in the plane, random
/// lifetime, speed and size within ranges, gravity, colour and size over lifetime, simulated in
/// local or world space; drawn as camera-facing quads of one sprite. Draws its randomness from
/// the engine's shared generator, so a seed replays it.
class ParticleSystem : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        v("m_duration", m_duration);
        v("m_looping", m_looping);
        v("m_playOnAwake", m_playOnAwake);
        v("m_startLifetimeMin", m_startLifetimeMin);
        v("m_startLifetimeMax", m_startLifetimeMax);
        v("m_startSpeedMin", m_startSpeedMin);
        v("m_startSpeedMax", m_startSpeedMax);
        v("m_startSizeMin", m_startSizeMin);
        v("m_startSizeMax", m_startSizeMax);
        v("m_startColor", m_startColor);
        v("m_gravity", m_gravity);
        v("m_simulationSpace", m_simulationSpace);
        v("m_maxParticles", m_maxParticles);
        v("m_rateOverTime", m_rateOverTime);
        v("m_bursts", m_bursts);
        v("m_shapeRadius", m_shapeRadius);
        v("m_colorOverLifetimeEnabled", m_colorOverLifetimeEnabled);
        v("m_colorOverLifetime", m_colorOverLifetime);
        v("m_sizeOverLifetimeEnabled", m_sizeOverLifetimeEnabled);
        v("m_sizeOverLifetime", m_sizeOverLifetime);
        v("m_sprite", m_sprite);
        v("m_material", m_material);
        v("m_sortingLayer", m_sortingLayer);
        v("m_sortingOrder", m_sortingOrder);
    }

    /// Length of one emission cycle, seconds.
    float m_duration = 5;
    bool m_looping = true;
    /// Starts playing when the component is first enabled.
    bool m_playOnAwake = true;
    /// Seconds.
    float m_startLifetimeMin = 5, m_startLifetimeMax = 5;
    /// World units per second, away from the emitter's centre.
    float m_startSpeedMin = 5, m_startSpeedMax = 5;
    /// World units across.
    float m_startSizeMin = 1, m_startSizeMax = 1;
    Color m_startColor = Color::White();
    /// Acceleration, world units per second squared (for example {0, -9.81, 0}).
    Vector3 m_gravity{0, 0, 0};
    SimulationSpace m_simulationSpace = SimulationSpace::Local;
    int m_maxParticles = 1000;
    /// Particles per second while the cycle runs.
    float m_rateOverTime = 10;
    std::vector<ParticleBurst> m_bursts;
    /// Particles start within this radius of the centre (0: at the centre), world units.
    float m_shapeRadius = 0;
    /// Colour = start colour × the gradient at the particle's normalised age.
    bool m_colorOverLifetimeEnabled = false;
    Gradient m_colorOverLifetime;
    /// Size = start size × the curve at the particle's normalised age.
    bool m_sizeOverLifetimeEnabled = false;
    Curve m_sizeOverLifetime;
    /// Null: plain white squares.
    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Material> m_material;

    /// Starts or resumes emission from the current point of the cycle.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear() { m_particles.clear(); }
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Advances the emitter and its particles by `seconds`.
    void Simulate(float seconds);

    bool IsPlaying() const { return m_playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    /// Seconds into the current cycle.
    float CycleTime() const { return m_time; }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// The colour a particle is drawn with now.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    void OnEnable() override;
    void Update() override;
    void Submit(RenderQueue& queue, const Camera* camera) override;

private:
    void EmitOne();
    void RunEmission(float from, float to);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_autoPlayed = false;
    float m_time = 0;           // seconds into the cycle
    bool m_cycleBegun = false;  // the bursts at the cycle's start have fired
    float m_emissionCarry = 0;  // fraction of a particle owed by the rate
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::SimulationSpace> {
    static constexpr std::string_view names[] = {"Local", "World"};
};
