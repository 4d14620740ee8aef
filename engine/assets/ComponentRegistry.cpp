#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>

namespace Engine {

void ComponentRegistry::Add(std::string name, Entry entry) {
    auto [it, added] = m_entries.try_emplace(name, entry);
    if (!added && it->second.type != entry.type)
        throw std::logic_error("component name \"" + name + "\" is taken by another class");
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Process-wide: which class a file's type name means does not change between engines.
    static ComponentRegistry registry;
    return registry;
}

}  // namespace Engine
