/*
 * Computes world placement from local values by walking the parent links, and rearranges the
 * hierarchy. No world value is stored, so a change to a parent shows in its descendants at the
 * next read, and each read costs one step per ancestor. World setters convert their argument into
 * the parent's space and store only local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

// Scale acts on a point first, then rotation, then translation, as the last factor multiplied on
// is applied first.
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), m_localPosition);
    m = glm::rotate(m, glm::radians(m_localRotation), Vector3(0, 0, 1));
    return glm::scale(m, m_localScale);
}

Matrix4 Transform::LocalToWorld() const {
    Matrix4 m = LocalMatrix();
    for (const Transform* p = m_parent; p; p = p->m_parent) m = p->LocalMatrix() * m;
    return m;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
    if (!m_parent) return m_localPosition;
    return m_parent->TransformPoint(m_localPosition);
}

void Transform::SetPosition(Vector3 position) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
}

float Transform::Rotation() const {
    float r = m_localRotation;
    for (const Transform* p = m_parent; p; p = p->m_parent) r += p->m_localRotation;
    return NormalizeDegrees(r);
}

// For a world rotation of 30 under a parent at 90, the difference of -60 is stored as 300.
void Transform::SetRotation(float degrees) {
    SetLocalRotation(m_parent ? degrees - m_parent->Rotation() : degrees);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent) s *= p->m_localScale;
    return s;
}

// The fourth component of 1 makes the translation count.
Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::Right() const {
    float a = glm::radians(Rotation());
    return {std::cos(a), std::sin(a), 0};
}

Vector3 Transform::Up() const {
    float a = glm::radians(Rotation());
    return {-std::sin(a), std::cos(a), 0};
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // IsChildOf also holds for the object itself. Linking below itself would close a loop, and the
    // walks up the parents would never end.
    if (parent && parent->IsChildOf(*this)) return;

    // World values are read while the old parent is still linked; afterwards they would be
    // computed through the new one.
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
        // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5
        // locally. An axis the parent scales to 0 gets 0, avoiding a division by zero.
        m_localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    m_owner->OnParentChanged();
}

// An empty path returns this transform, and so does "a/" return the child "a", as nothing is left
// after the slash. Among siblings of the same name the first wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        auto it = std::find_if(current->m_children.begin(), current->m_children.end(),
                               [&](const Transform* c) { return c->gameObject().Name() == part; });
        if (it == current->m_children.end()) return nullptr;
        current = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace Engine
