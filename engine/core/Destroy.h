#pragma once

namespace Engine {

class GameObject;
class Component;

/// Marks an object (with its children) or a component for removal at the end of the frame.
/// Until then it stays alive and keeps receiving calls. Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) { Destroy(&object); }
inline void Destroy(Component& component) { Destroy(&component); }

/// Removes at once, with callbacks. Only for tests and loaders, never inside a frame's passes.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace Engine
