/*
 * Resolves the path afresh on each call: the text before the first slash selects roots by name,
 * and Transform::Find walks the rest.
 */
#include "engine/core/ObjectPath.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

bool ActiveAtPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (const std::unique_ptr<GameObject>& object : Runtime::Current().Objects()) {
        if (!object || object->transform().Parent() || object->Name() != root) continue;
        const Transform* found = slash == std::string_view::npos
                                     ? &object->transform()
                                     : object->transform().Find(path.substr(slash + 1));
        // A missing or inactive match does not end the search; a later root of the same name may
        // still qualify.
        if (found && found->gameObject().ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace Engine
