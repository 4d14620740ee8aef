#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsWorld;

/// Base of the trigger colliders. While it is enabled on an active object it takes part in the
/// overlap pass of the runtime's `PhysicsWorld`; the components of its object then get
/// `OnTriggerEnter2D` whenever it begins touching another collider.
///
/// Shapes follow the object's world placement (position, rotation and scale of it and its
/// ancestors); sizes and the offset are in the object's local units. The object's layer is its
/// collision layer; which layers meet is set on the `PhysicsWorld`.
class Collider2D : public Component {
public:
    /// The concrete kind, so the overlap pass builds shapes with a switch, not a virtual call.
    enum class Kind : uint8_t { Circle, Box, Capsule };

    ~Collider2D() override;

    /// Centre of the shape relative to the object, in local units.
    Vector2 m_offset{0, 0};

    template <class V>
    void Fields(V& v) {
        v("m_offset", m_offset);
    }

    /// Each kind's class gives its shape in world units with `WorldShape(toWorld)`.
    Kind ShapeKind() const { return m_kind; }

    /// Joins and leaves the runtime's physics world; not meant to be overridden by shapes.
    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(Kind kind) : m_kind(kind) {}

private:
    friend class PhysicsWorld;

    Kind m_kind;

    PhysicsWorld* m_world = nullptr;  // the world it takes part in, if any; not owned
    uint32_t m_proxy = 0;             // its index in that world
};

}  // namespace Engine
