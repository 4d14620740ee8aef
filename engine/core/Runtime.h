#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace Engine {

/// The steps of a frame that belong to systems outside the core (platform, UI, physics,
/// rendering). The core runs them at their fixed place in `RunFrame`.
enum class FrameStage { PlatformMessages, PointerEvents, Physics, Render };

/// One running engine: the scenes and their objects, the frame clock, the delayed calls and the
/// frame loop. Exactly one is current at a time; the static facades (`Time`, `SceneManager`,
/// `GameObject::Create`, ...) act on it. Tests make a fresh one per test.
class Runtime {
public:
    Runtime();
    /// Tears every scene down (`OnDisable`/`OnDestroy`) and makes the previous runtime current.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    /// Runs one frame of `rawSeconds` (clamped to `Time::kMaxDeltaTime`), in this order:
    /// time, platform messages (the stage's hooks, then messages to named objects), pointer
    /// events, Start, Update, physics, delayed calls, LateUpdate, end of frame (removals, then
    /// a requested scene load), render.
    void RunFrame(float rawSeconds);
    bool InFrame() const { return m_inFrame; }

    /// Adds a system's work at its step of the frame; hooks of one stage run in the order added.
    int AddStageHook(FrameStage stage, std::function<void()> hook);
    void RemoveStageHook(int id);

    TimeState& TimeData() { return m_time; }
    /// Messages to named objects; posting is safe from any thread.
    MessageQueue& Messages() { return m_messages; }
    Scheduler& Calls() { return m_scheduler; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void RequestSceneLoad(std::string_view name);
    Scene& ActiveScene() { return *m_activeScene; }
    /// Where `GameObject::Create` puts new objects: the scene being built, else the active one.
    Scene& SceneForNewObjects() { return m_buildTarget ? *m_buildTarget : *m_activeScene; }
    Scene& PersistentScene() { return *m_persistentScene; }
    /// Holds templates that are never run: prefabs loaded from files.
    Scene& AssetScene() { return *m_assetScene; }
    void MakePersistent(GameObject& object);
    /// Creates every object of a scene through `build` with their callbacks held back, then
    /// wakes them in creation order. Used by scene loads and by loaders that fill the asset scene.
    void BuildInto(Scene& scene, const SceneBuilder& build);

    // Objects.
    GameObject& CreateObject(std::string name, Scene& scene);
    /// Every object in creation order; entries removed this frame may be null.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    /// Marks for removal at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Removes now, with callbacks. For tests and loaders only: never during a frame's passes.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    /// Components of active objects in the running scenes, in creation order; objects pending
    /// removal included.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : m_components)
            if (c && c->gameObject().ActiveInHierarchy())
                if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : m_components)
            if (c && c->gameObject().ActiveInHierarchy())
                if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    GameObject* FindObject(std::string_view name) const;

    /// Per-engine state of a system outside the core (the asset cache): made on first use,
    /// destroyed with this runtime once its scenes are torn down.
    template <class T>
    T& Extension() {
        std::shared_ptr<void>& slot = m_extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    /// The extension of type `T` if one was made, else null; makes none.
    template <class T>
    const T* FindExtension() const {
        const auto found = m_extensions.find(std::type_index(typeid(T)));
        return found == m_extensions.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

private:
    friend class GameObject;
    friend struct Lifecycle;

    void RunStartPass();
    void RunUpdatePass();
    void RunLateUpdatePass();
    void RunStage(FrameStage stage);
    void EndOfFrame();
    void FlushDestroyQueue();
    void LoadSceneNow(const std::string& name);
    void TearDown(Scene& scene);
    void RemoveTree(GameObject& root);
    void RemoveComponent(Component& component);
    void Compact();
    /// Compacts unless a frame's passes may be walking the lists.
    void CompactIfIdle();

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueStart(Component& component);

    struct StageHook {
        int id;
        FrameStage stage;
        std::function<void()> run;
    };

    Runtime* m_previous;
    TimeState m_time;
    Scheduler m_scheduler{m_time};
    MessageQueue m_messages;
    std::vector<StageHook> m_hooks;
    int m_nextHookId = 1;
    bool m_inFrame = false;

    std::map<std::string, SceneBuilder, std::less<>> m_sceneBuilders;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::unique_ptr<Scene> m_assetScene;
    Scene* m_buildTarget = nullptr;
    std::string m_pendingScene;
    bool m_sceneRequested = false;

    std::vector<std::unique_ptr<GameObject>> m_objects;  // owner; null slots until compaction
    std::vector<Component*> m_components;                // creation order; null when removed
    std::vector<Component*> m_updaters;                  // the subset that overrides Update
    std::vector<Component*> m_lateUpdaters;              // the subset that overrides LateUpdate
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    bool m_needsCompaction = false;
    std::map<std::type_index, std::shared_ptr<void>> m_extensions;
};

}  // namespace Engine
