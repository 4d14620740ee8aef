#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace Engine {
namespace {

// The runtime's world, found by its colliders; the world itself belongs to whoever made it.
struct WorldSlot {
    PhysicsWorld* world = nullptr;
};

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// By kind, not by a virtual call: the shapes' code is inlined into the pass. Each kind writes
// the proxy's shape directly, which spares a copy through the stack.
void PlaceShape(const Collider2D& collider, const Affine2D& toWorld, OrientedShape2D& shape) {
    switch (collider.ShapeKind()) {
        case Collider2D::Kind::Circle:
            shape = static_cast<const CircleCollider2D&>(collider).WorldShape(toWorld);
            return;
        case Collider2D::Kind::Box:
            shape = static_cast<const BoxCollider2D&>(collider).WorldShape(toWorld);
            return;
        case Collider2D::Kind::Capsule:
            shape = static_cast<const CapsuleCollider2D&>(collider).WorldShape(toWorld);
            return;
    }
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_runtime(runtime) {
    assert(!Of(runtime) && "a runtime has one physics world");
    m_layers.fill(~0u);
    runtime.Extension<WorldSlot>().world = this;
    m_hook = runtime.AddStageHook(FrameStage::Physics, [this] { Step(); });
    for (Collider2D* collider : runtime.FindObjectsOfType<Collider2D>())
        if (collider->IsActiveAndEnabled()) Add(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    m_runtime.RemoveStageHook(m_hook);
    for (const Proxy& proxy : m_proxies) proxy.collider->m_world = nullptr;
    m_runtime.Extension<WorldSlot>().world = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Runtime& runtime) {
    const WorldSlot* slot = runtime.FindExtension<WorldSlot>();
    return slot ? slot->world : nullptr;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool meet) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("Collision layers are 0 to " + std::to_string(kLayerCount - 1) +
                     "; ignored layers " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (meet) {
        m_layers[a] |= 1u << b;
        m_layers[b] |= 1u << a;
    } else {
        m_layers[a] &= ~(1u << b);
        m_layers[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (m_layers[a] >> b & 1u);
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.m_world) return;
    collider.m_world = this;
    collider.m_proxy = static_cast<uint32_t>(m_proxies.size());
    m_proxies.push_back({&collider, &collider.gameObject(), m_nextSerial++});
    m_bounds.emplace_back();
    m_layerOf.push_back(0);
    m_broadPhase.Add(collider.m_proxy);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    const uint32_t index = collider.m_proxy;
    const uint32_t last = static_cast<uint32_t>(m_proxies.size() - 1);
    collider.m_world = nullptr;
    m_proxies[index] = m_proxies[last];
    m_proxies[index].collider->m_proxy = index;
    m_proxies.pop_back();
    m_bounds.pop_back();  // bounds and layers are rewritten by every pass
    m_layerOf.pop_back();
    m_broadPhase.Remove(index, last);
    // Its pairs drop out of the touching set at the next pass: its serial is never seen again.
}

void PhysicsWorld::Step() {
    RunOverlapPass();
    ReportBegins();
}

void PhysicsWorld::PlaceProxies() {
    const float dt = m_runtime.TimeData().deltaTime;
    const float maxStep = m_teleportSpeed * dt;
    const size_t count = m_proxies.size();
    for (size_t i = 0; i < count; ++i) {
        Proxy& proxy = m_proxies[i];
        const Vector2 previous = proxy.shape.centre;
        PlaceShape(*proxy.collider, Affine2D::WorldOf(proxy.object->transform(), proxy.rotations),
                   proxy.shape);
        Vector2 motion = proxy.shape.centre - previous;
        if (!proxy.placed || glm::dot(motion, motion) > maxStep * maxStep) motion = Vector2(0);
        proxy.motion = motion;
        proxy.placed = true;

        // Where it is now, stretched back to where it was.
        Bounds2D bounds = proxy.shape.Bounds();
        bounds.min.x -= std::max(motion.x, 0.0f);
        bounds.min.y -= std::max(motion.y, 0.0f);
        bounds.max.x -= std::min(motion.x, 0.0f);
        bounds.max.y -= std::min(motion.y, 0.0f);
        m_bounds[i] = bounds;
        m_layerOf[i] = static_cast<uint8_t>(proxy.object->Layer());
    }
}

bool PhysicsWorld::Touching(const Proxy& a, const Proxy& b) {
    if (a.shape.Overlaps(b.shape)) return true;
    // Seen at both ends of a step, a pair can cross unseen only where its overlap is shorter
    // than the motion: with no more than half their combined thickness that is a graze at the
    // edge, which a discrete test misses at any speed. Beyond it, sweep the simpler of the two
    // back along the relative motion and test it against the other where it is now.
    const Vector2 relative = a.motion - b.motion;
    const float relative2 = glm::dot(relative, relative);
    if (relative2 == 0) return false;
    const float slack = 0.5f * (a.shape.MinWidth() + b.shape.MinWidth());
    if (relative2 <= slack * slack) return false;
    const ConvexShape2D shapeA = a.shape.Exact();
    const ConvexShape2D shapeB = b.shape.Exact();
    if (shapeA.count <= shapeB.count) return shapeA.Swept(-relative).Overlaps(shapeB);
    return shapeB.Swept(relative).Overlaps(shapeA);
}

void PhysicsWorld::RunOverlapPass() {
    PlaceProxies();
    m_candidates.clear();
    m_broadPhase.FindPairs(m_bounds, m_layerOf, m_layers, m_candidates);

    m_found.clear();
    for (const auto& [i, j] : m_candidates)
        if (Touching(m_proxies[i], m_proxies[j]))
            m_found.push_back({PairKey(m_proxies[i].serial, m_proxies[j].serial), {i, j}});
    std::sort(m_found.begin(), m_found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // Begun: in touch now and not at the last pass. Reported in the order of the keys, so the
    // collider that joined first is told first.
    m_begun.clear();
    auto previous = m_touching.begin();
    for (const auto& [key, pair] : m_found) {
        while (previous != m_touching.end() && *previous < key) ++previous;
        if (previous != m_touching.end() && *previous == key) continue;
        const Proxy& a = m_proxies[pair.first];
        const Proxy& b = m_proxies[pair.second];
        if (a.serial < b.serial)
            m_begun.emplace_back(a.collider, b.collider);
        else
            m_begun.emplace_back(b.collider, a.collider);
    }
    m_touching.clear();
    for (const auto& found : m_found) m_touching.push_back(found.first);
}

void PhysicsWorld::ReportBegins() {
    // Handlers may add, move, disable or destroy colliders; the list is ours alone meanwhile.
    // Both buffers keep their room from frame to frame; a handler that runs a step of its own
    // gets a list of its own.
    if (m_telling) {
        std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun;
        begun.swap(m_begun);
        TellAll(begun);
        return;
    }
    m_telling = true;
    m_reporting.swap(m_begun);
    m_begun.clear();
    TellAll(m_reporting);
    m_reporting.clear();
    m_telling = false;
}

void PhysicsWorld::TellAll(std::span<const std::pair<Ref<Collider2D>, Ref<Collider2D>>> begun) {
    for (const auto& [first, second] : begun) {
        if (first && second) Tell(*first, *second);
        if (first && second) Tell(*second, *first);
    }
}

void PhysicsWorld::Tell(Collider2D& receiver, Collider2D& other) {
    GameObject& object = receiver.gameObject();
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        // A side that an earlier handler disabled or deactivated no longer takes part.
        if (!receiver.IsActiveAndEnabled() || !other.IsActiveAndEnabled()) return;
        Component& component = *object.Components()[i];
        SafeCall(object, "OnTriggerEnter2D", [&] { component.OnTriggerEnter2D(other); });
    }
}

}  // namespace Engine
