#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

/// A set of scene objects that is loaded and unloaded together.
class Scene {
public:
    enum class Kind {
        Regular,     // loaded by name, replaced by the next load
        Persistent,  // holds the objects that survive scene loads
        Assets,      // holds templates (prefabs); its objects never run
    };

    Scene(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}

    const std::string& Name() const { return m_name; }
    Kind GetKind() const { return m_kind; }
    /// Whether objects of this scene get callbacks: not for templates, and not while the scene
    /// is being built (its objects wake together once the build is done).
    bool Runs() const { return m_kind != Kind::Assets && !m_building; }

    /// Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Runtime;

    std::string m_name;
    Kind m_kind;
    bool m_building = false;
};

}  // namespace Engine
