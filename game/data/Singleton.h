#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Tarvo {

/// Base of a component the game wants exactly one of, reachable from anywhere:
/// `class CryptoSystem : public Singleton<CryptoSystem>`. The first read of `Instance` adopts
/// the one active `T` placed in the loaded scenes or, if there is none, creates one on a new
/// object that survives scene loads. Main thread only.
template <class T>
class Singleton : public Engine::Component {
public:
    /// The adopted component, found or created on demand. A placed one lives as long as its
    /// scene; the next read after it is gone searches again. Several placed copies are an
    /// error that is logged and repaired: all are destroyed and a fresh one is created.
    static T& Instance();
    /// Adopts `p_instance` as it is, without any check.
    static void SetInstance(T* p_instance) { _instance = Engine::Ref<T>(p_instance); }

protected:
    Singleton() = default;

private:
    static inline Engine::Ref<T> _instance;
};

template <class T>
T& Singleton<T>::Instance() {
    if (T* adopted = _instance.Get()) return *adopted;

    const std::string& className = Engine::ComponentTypeOf<T>().className;
    std::vector<T*> found = Engine::Runtime::Current().FindObjectsOfType<T>();
    if (found.size() == 1) {
        found[0]->gameObject().SetName(className);
        _instance = Engine::Ref<T>(found[0]);
        return *found[0];
    }
    if (found.size() > 1) {
        Engine::Log::Error("Class " + className +
                           " exists multiple times in violation of singleton pattern. "
                           "Destroying all copies");
        // They stay alive until the end of the frame, but are no longer adopted.
        for (T* copy : found) Engine::Destroy(copy->gameObject());
    }

    // A created one carries no designer settings.
    Engine::GameObject& object = Engine::GameObject::Create(className);
    T& created = object.AddComponent<T>();
    _instance = Engine::Ref<T>(&created);
    Engine::SceneManager::DontDestroyOnLoad(object);
    return created;
}

}  // namespace Tarvo
