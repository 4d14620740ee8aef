/*
 * Finds a scene's root objects by filtering the runtime's whole object list, so the cost grows
 * with all objects, not the scene's.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : Runtime::Current().Objects())
        if (o && &o->scene() == this && !o->transform().Parent()) roots.push_back(o.get());
    return roots;
}

}  // namespace Engine
