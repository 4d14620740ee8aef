/*
 * Forwards destroy requests to the current runtime; the pointer overloads filter out null first,
 * while the immediate ones take references and have no such check.
 */
#include "engine/core/Destroy.h"

#include "engine/core/Runtime.h"

namespace Engine {

void Destroy(GameObject* object) {
    if (object) Runtime::Current().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().Destroy(*component);
}

void DestroyImmediate(GameObject& object) { Runtime::Current().DestroyImmediate(object); }

void DestroyImmediate(Component& component) { Runtime::Current().DestroyImmediate(component); }

}  // namespace Engine
