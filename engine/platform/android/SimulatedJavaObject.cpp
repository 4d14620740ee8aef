/*
 * Finds a simulated object's method by name; the pointer refers into the object's own map.
 */
#include "engine/platform/android/SimulatedJavaObject.h"

namespace Engine {

const SimulatedJavaMethod* SimulatedJavaObject::Find(std::string_view method) const {
    const auto found = m_methods.find(method);
    return found == m_methods.end() ? nullptr : &found->second;
}

}  // namespace Engine
