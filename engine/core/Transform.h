#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

/// Placement of a scene object in the play plane: position (z kept), rotation about the axis
/// perpendicular to the plane (degrees, counter-clockwise, read back in [0, 360)) and scale,
/// relative to the parent. World = parent × local.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { m_localRotation = NormalizeDegrees(degrees); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    /// World rotation in degrees, [0, 360).
    float Rotation() const;
    void SetRotation(float degrees);
    /// World scale, ignoring any skew that a rotated non-uniform parent scale introduces.
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Unit vectors of the local x and y axes in world space.
    Vector3 Right() const;
    Vector3 Up() const;

    Transform* Parent() const { return m_parent; }
    /// Reparents, keeping the world placement when `worldPositionStays`. A null parent makes
    /// this a root; a parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    size_t ChildCount() const { return m_children.size(); }
    Transform& Child(size_t index) const { return *m_children[index]; }
    const std::vector<Transform*>& Children() const { return m_children; }
    /// The direct child named `name`, or null; "a/b" descends one level per segment.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend GameObject& CloneHierarchy(const GameObject&, class Scene&, class CloneMap&);

    GameObject* m_owner;
    Transform* m_parent = nullptr;       // structure link, maintained with the children list
    std::vector<Transform*> m_children;  // in sibling order
    Vector3 m_localPosition{0, 0, 0};
    float m_localRotation = 0;
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace Engine
