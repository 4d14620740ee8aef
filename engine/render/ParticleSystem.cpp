/*
 * Advances a CPU particle emitter and turns its live particles into one mesh. Simulate is the
 * centre: it ages and moves the particles already alive, erases the expired ones, then walks the
 * emission cycle. New particles come from there through RunEmission, Emit and EmitOne, all landing
 * in the same list that Submit later reads. Play and Stop only change the cycle state, so
 * particles already emitted live on unless Stop is told to clear them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    // The flag is set once and not reset here, so disabling and enabling again does not restart an
    // emitter that was stopped.
    if (m_playOnAwake && !m_autoPlayed) {
        m_autoPlayed = true;
        Play();
    }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    // A one-shot cycle ends with m_time at m_duration. Without this rewind, playing it again would
    // end at once and its starting bursts would not fire.
    if (!m_playing && m_time >= m_duration) {
        m_time = 0;
        m_cycleBegun = false;
    }
    m_playing = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_time = 0;
    m_cycleBegun = false;
    m_emissionCarry = 0;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not queued for later.
    if (int(m_particles.size()) >= m_maxParticles) return;
    Particle p;
    Vector2 direction = Random::InsideUnitCircle();
    const float length = glm::length(direction);
    // A point at the very centre has no direction to normalise, so up is used instead of dividing
    // by zero.
    direction = length > 1e-6f ? direction / length : Vector2(0, 1);
    const Vector3 offset = Vector3(direction * (m_shapeRadius * Random::Value()), 0);
    // The floor keeps the age / lifetime division in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(1e-3f, Random::Range(m_startLifetimeMin, m_startLifetimeMax));
    p.startSize = Random::Range(m_startSizeMin, m_startSizeMax);
    p.startColor = m_startColor;
    const float speed = Random::Range(m_startSpeedMin, m_startSpeedMax);
    p.velocity = Vector3(direction * speed, 0);
    p.position = offset;
    if (m_simulationSpace == SimulationSpace::World) {
        const Matrix4 world = transform().LocalToWorld();
        p.position = Vector3(world * Vector4(offset, 1));
        // The w of 0 leaves out the emitter's translation: a velocity is turned and scaled but not
        // moved.
        p.velocity = Vector3(world * Vector4(p.velocity, 0));
    }
    m_particles.push_back(p);
}

void ParticleSystem::RunEmission(float from, float to) {
    // The interval excludes its start and includes its end, so a burst at 0.5 fires in the step 0
    // to 0.5 and not again in 0.5 to 1. Bursts at 0 or earlier are left to Simulate.
    for (const ParticleBurst& burst : m_bursts)
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    // Fractions carry over between steps. At 10 per second and steps of 0.016 s each step adds
    // 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    m_emissionCarry += (to - from) * std::max(0.0f, m_rateOverTime);
    const int whole = int(m_emissionCarry);
    m_emissionCarry -= float(whole);
    Emit(whole);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    // Existing particles move before emission, so new ones are first seen at age 0 in their
    // starting place.
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.velocity += m_gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = seconds;
    // One long step may cross several cycles. With a duration of 5, a time of 4 and a step of 7, a
    // looping emitter runs 4 to 5, 0 to 5 and 0 to 1.
    while (m_playing) {
        if (!m_cycleBegun) {
            // Bursts at the very start fire on the first step of the cycle, even one of no time.
            m_cycleBegun = true;
            for (const ParticleBurst& burst : m_bursts)
                if (burst.time <= 0) Emit(burst.count);
        }
        const float from = m_time;
        const float to = std::min(m_duration, from + remaining);
        RunEmission(from, to);
        remaining -= to - from;
        m_time = to;
        if (m_time < m_duration) break;
        if (!m_looping) {
            m_playing = false;
            break;
        }
        m_time = 0;
        m_cycleBegun = false;
        // A cycle of no length uses up no time, so without the duration check a looping emitter
        // would never leave this loop.
        if (remaining <= 0 || m_duration <= 0) break;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!m_colorOverLifetimeEnabled) return p.startColor;
    return p.startColor * m_colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!m_sizeOverLifetimeEnabled) return p.startSize;
    return p.startSize * m_sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::Submit(RenderQueue& queue, const Camera*) {
    if (m_particles.empty()) return;
    DrawSettings s = BaseSettings();
    s.material = m_material.get();
    s.texture = m_sprite && m_sprite->GetTexture() ? m_sprite->GetTexture().get() : nullptr;
    const Rect uv = m_sprite ? m_sprite->UvRect() : Rect{0, 0, 1, 1};
    const bool local = m_simulationSpace == SimulationSpace::Local;
    const Matrix4 world = transform().LocalToWorld();
    const float scale = local ? transform().LossyScale().x : 1.0f;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        // Local positions are transformed at drawing time and so follow the emitter; world
        // positions were already transformed in EmitOne.
        const Vector2 c = local ? Vector2(world * Vector4(p.position, 1)) : Vector2(p.position);
        const float h = SizeOf(p) * scale * 0.5f;
        const Color color = ColorOf(p);
        // Each particle adds four corners and two triangles sharing a diagonal; the second
        // particle has base 4 and indices 4, 5, 6, 4, 6, 7.
        const auto base = uint32_t(vertices.size());
        vertices.push_back({c + Vector2(-h, -h), {uv.x, uv.y}, color});
        vertices.push_back({c + Vector2(h, -h), {uv.XMax(), uv.y}, color});
        vertices.push_back({c + Vector2(h, h), {uv.XMax(), uv.YMax()}, color});
        vertices.push_back({c + Vector2(-h, h), {uv.x, uv.YMax()}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    queue.AddMesh(s, vertices, indices);
}

}  // namespace Engine
