#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform;

/// Deep copy of a template hierarchy (a scene object or a prefab): names (the root's gets the
/// suffix "(Clone)"), active flags, transforms, components and their designer fields.
/// References that pointed inside the template point at the matching part of the clone.
/// `Awake`/`OnEnable` of the clone run before the call returns.
///
/// Without a parent the clone is a root placed where the template is in the world; with one,
/// it keeps the template's local placement under that parent.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
/// The clone placed at a world position and rotation (degrees), optionally under a parent.
GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation,
                        Transform* parent = nullptr);

/// Clones the component's object and returns the clone's matching component.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& component, Vector3 position, float rotation, Transform* parent = nullptr);

/// The clone's component that matches `original`'s component of the template.
Component& CloneCounterpart(const GameObject& original, const GameObject& clone,
                            const Component& component);

template <class T>
T& Instantiate(const T& component, Transform* parent) {
    const GameObject& original = component.gameObject();
    GameObject& clone = Instantiate(original, parent);
    return static_cast<T&>(CloneCounterpart(original, clone, component));
}

template <class T>
T& Instantiate(const T& component, Vector3 position, float rotation, Transform* parent) {
    const GameObject& original = component.gameObject();
    GameObject& clone = Instantiate(original, position, rotation, parent);
    return static_cast<T&>(CloneCounterpart(original, clone, component));
}

}  // namespace Engine
