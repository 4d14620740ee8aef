#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/BroadPhase2D.h"
#include "engine/physics/OrientedShape2D.h"

namespace Engine {

class Collider2D;
class GameObject;
class Runtime;

/// The trigger contacts of one runtime. Created after the runtime and destroyed before it (the
/// app and the test fixture own one); it runs at the runtime's physics step, after `Update` and
/// before the delayed calls.
///
/// Each step it places every enabled collider of an active object in the world, finds the
/// pairs in touch and reports each pair that began touching since the last step, after the
/// pass: every component of each side's object gets `OnTriggerEnter2D` with the other side's
/// collider (disabled components too, so a handler can enable its own component in response;
/// our choice). A begin is reported once while the pair stays in touch. A collider that leaves
/// (disabled, deactivated, removed) leaves its pairs; when it comes back, touching pairs begin
/// again. Objects marked for destruction take part until they are removed.
///
/// Shapes are tested where they are at each step. When two of them moved relative to each
/// other by more than half their combined thickness, the motion between the two steps is also
/// swept in a straight line, so a thin line moving fast cannot jump over a ball; a collider
/// that moved faster than `TeleportSpeed` was placed, not moved, and is tested only where it
/// is now. Turning within one step is not swept.
class PhysicsWorld {
public:
    /// Attaches to `runtime` and takes in the colliders that are already enabled there.
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world attached to `runtime`, or null.
    static PhysicsWorld* Of(const Runtime& runtime);

    /// Whether colliders on objects of layers `a` and `b` (0 to `kLayerCount` - 1) meet; all meet at first.
    void SetLayerCollision(int a, int b, bool meet);
    bool LayersCollide(int a, int b) const;

    /// World units per second; 100 at first, about twice the fastest line of the game.
    void SetTeleportSpeed(float unitsPerSecond) { m_teleportSpeed = unitsPerSecond; }
    float TeleportSpeed() const { return m_teleportSpeed; }

    /// The physics step of a frame: the overlap pass, then its reports.
    void Step();
    /// Finds the pairs in touch and keeps the ones that began; calls no component.
    void RunOverlapPass();
    /// Tells both sides of every pair that began in the last pass.
    void ReportBegins();

    size_t ColliderCount() const { return m_proxies.size(); }
    /// Pairs in touch at the last pass.
    size_t ContactCount() const { return m_touching.size(); }

private:
    friend class Collider2D;

    /// Levels of the hierarchy whose rotations a proxy remembers: a ball on its ring, a
    /// segment on its line.
    static constexpr size_t kCachedLevels = 3;

    struct Proxy {
        Collider2D* collider;      // registered while enabled on an active object; not owned
        const GameObject* object;  // the collider's, read at every pass; not owned
        uint32_t serial;           // unique per registration: a collider that comes back is new
        OrientedShape2D shape{};   // world shape at the last pass, centred on the collider's offset
        Vector2 motion{0, 0};      // how far the centre moved since the pass before
        bool placed = false;       // has a centre from an earlier pass
        std::array<Affine2D::RotationCache, kCachedLevels> rotations{};
    };

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void PlaceProxies();
    static bool Touching(const Proxy& a, const Proxy& b);
    static void TellAll(std::span<const std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun);
    static void Tell(Collider2D& receiver, Collider2D& other);

    Runtime& m_runtime;
    int m_hook = 0;
    float m_teleportSpeed = 100.0f;
    BroadPhase2D::LayerMatrix m_layers;
    uint32_t m_nextSerial = 1;

    // Per proxy, at the same index; the broad phase keeps its own order of these indices.
    std::vector<Proxy> m_proxies;
    std::vector<Bounds2D> m_bounds;  // covering the motion since the last pass
    std::vector<uint8_t> m_layerOf;
    BroadPhase2D m_broadPhase;

    std::vector<BroadPhase2D::Pair> m_candidates;
    std::vector<uint64_t> m_touching;  // pair keys (serials, lower first), sorted
    std::vector<std::pair<uint64_t, BroadPhase2D::Pair>> m_found;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> m_begun;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> m_reporting;  // m_begun while told
    bool m_telling = false;
};

}  // namespace Engine
