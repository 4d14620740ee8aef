/*
 * Drives the frame and owns the objects it works on. Callbacks may create, destroy or request
 * scene loads at almost any point, so destructive work is put off: Destroy only queues, and a load
 * requested inside a frame waits for EndOfFrame. Removal leaves null entries in the object and
 * component lists, which keeps the indexes of running loops valid; Compact later closes the gaps
 * and renumbers the slots stored in objects and components. Scene loads flush pending removals,
 * tear down the old scene, then build the new one and wake its objects.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace Engine {
namespace {

// Runtimes nest like a stack through m_previous, so they must be destroyed in the reverse order of
// their creation.
Runtime* g_current = nullptr;

// Pre-order list of a subtree: parents before children, siblings in order.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children()) CollectTree(child->gameObject(), out);
}

}  // namespace

Runtime::Runtime()
    : m_previous(g_current),
      m_activeScene(std::make_unique<Scene>("", Scene::Kind::Regular)),
      m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent)),
      m_assetScene(std::make_unique<Scene>("Assets", Scene::Kind::Assets)) {
    g_current = this;
}

Runtime::~Runtime() {
    // The scenes go while this runtime is still current and its extensions exist, since OnDisable
    // and OnDestroy may use both.
    TearDown(*m_activeScene);
    TearDown(*m_persistentScene);
    TearDown(*m_assetScene);
    m_extensions.clear();
    g_current = m_previous;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine runtime is running");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

int Runtime::AddStageHook(FrameStage stage, std::function<void()> hook) {
    m_hooks.push_back({m_nextHookId, stage, std::move(hook)});
    return m_nextHookId++;
}

void Runtime::RemoveStageHook(int id) {
    std::erase_if(m_hooks, [id](const StageHook& h) { return h.id == id; });
}

void Runtime::RunStage(FrameStage stage) {
    for (size_t i = 0; i < m_hooks.size(); ++i)
        if (m_hooks[i].stage == stage) m_hooks[i].run();
}

void Runtime::RunFrame(float rawSeconds) {
    m_inFrame = true;
    m_time.Advance(rawSeconds);
    RunStage(FrameStage::PlatformMessages);
    m_messages.Deliver(*this);
    RunStage(FrameStage::PointerEvents);
    RunStartPass();
    RunUpdatePass();
    RunStage(FrameStage::Physics);
    m_scheduler.RunDue();
    RunLateUpdatePass();
    // Still inside the frame, so a load requested by a callback in here waits for the next frame's
    // end. Render hooks run after the flag is cleared, and a load they request happens at once.
    EndOfFrame();
    m_inFrame = false;
    RunStage(FrameStage::Render);
}

void Runtime::QueueStart(Component& c) {
    if (c.m_started || c.m_startQueued) return;
    c.m_startQueued = true;
    m_startQueue.emplace_back(&c);
}

void Runtime::RunStartPass() {
    // Components enabled by a Start get theirs in the same pass.
    while (!m_startQueue.empty()) {
        // Swapping empties the queue first, so a Start that queues more components does not grow
        // the vector being walked; the outer loop picks those up as the next batch.
        std::vector<Ref<Component>> batch;
        batch.swap(m_startQueue);
        for (const Ref<Component>& ref : batch)
            if (Component* c = ref.Get()) Lifecycle::Start(*c);
    }
}

void Runtime::RunUpdatePass() {
    // Components added during the pass are not started yet, so the count read once suffices.
    const size_t count = m_updaters.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time because a callback may add components and reallocate the list.
        // Null marks a component removed since the last compaction.
        Component* c = m_updaters[i];
        if (c && c->m_started && c->IsActiveAndEnabled()) Lifecycle::Update(*c);
    }
}

void Runtime::RunLateUpdatePass() {
    const size_t count = m_lateUpdaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_lateUpdaters[i];
        // A component created during Update has usually not started yet, as the Start pass came
        // earlier, and is passed over here.
        if (c && c->m_started && c->IsActiveAndEnabled()) Lifecycle::LateUpdate(*c);
    }
}

void Runtime::EndOfFrame() {
    FlushDestroyQueue();
    if (m_sceneRequested) {
        // Flag and name are taken before loading, so a request made while the new scene wakes is
        // kept for the next frame instead of being wiped.
        m_sceneRequested = false;
        std::string name = std::move(m_pendingScene);
        LoadSceneNow(name);
    }
    Compact();
}

// ---- scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    m_sceneBuilders[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const {
    return m_sceneBuilders.find(name) != m_sceneBuilders.end();
}

void Runtime::RequestSceneLoad(std::string_view name) {
    // Unknown names are stopped here because LoadSceneNow dereferences its lookup without a test.
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered; load ignored");
        return;
    }
    if (!m_inFrame) {
        LoadSceneNow(std::string(name));
        return;
    }
    // The last request in a frame wins: asking for "A" and then "B" loads only "B".
    m_pendingScene = std::string(name);
    m_sceneRequested = true;
}

void Runtime::LoadSceneNow(const std::string& name) {
    // Removals already queued, those in the persistent scene included, finish while the old scene
    // is still the active one.
    FlushDestroyQueue();
    TearDown(*m_activeScene);
    CompactIfIdle();
    // TearDown left no object pointing at the old scene.
    m_activeScene = std::make_unique<Scene>(name, Scene::Kind::Regular);
    BuildInto(*m_activeScene, m_sceneBuilders.find(name)->second);
}

void Runtime::BuildInto(Scene& scene, const SceneBuilder& build) {
    // Builds can nest, as when a scene's builder loads a template into the asset scene; the outer
    // target is put back afterwards.
    Scene* outerTarget = m_buildTarget;
    m_buildTarget = &scene;
    scene.m_building = true;
    // New objects are appended, so the entries from this index on are the ones made during the
    // build.
    const size_t firstNew = m_objects.size();
    auto finish = [&] {
        scene.m_building = false;
        m_buildTarget = outerTarget;
    };
    try {
        build(scene);
    } catch (...) {
        finish();
        // Nothing half-built stays behind: every object the builder made is removed unwoken.
        // Templates loaded meanwhile (the asset scene) belong to the asset cache and stay.
        for (size_t i = firstNew; i < m_objects.size(); ++i)
            if (m_objects[i] && !m_objects[i]->transform().Parent() &&
                m_objects[i]->scene().GetKind() != Scene::Kind::Assets)
                RemoveTree(*m_objects[i]);
        CompactIfIdle();
        throw;
    }
    finish();
    // Wake in creation order; some may have moved to the persistent scene meanwhile.
    for (size_t i = firstNew; i < m_objects.size(); ++i) {
        // The size is read again at each step, so objects created by these wake-up callbacks are
        // visited too. Children are skipped and left to their root's refresh.
        GameObject* o = m_objects[i].get();
        if (o && !o->transform().Parent()) o->RefreshActive();
    }
}

void Runtime::TearDown(Scene& scene) {
    // Callbacks may create objects in the dying scene; they go with it.
    for (;;) {
        std::vector<GameObject*> roots;
        for (const auto& o : m_objects)
            if (o && &o->scene() == &scene && !o->transform().Parent()) roots.push_back(o.get());
        if (roots.empty()) break;
        for (GameObject* root : roots) {
            // Marked as already requested, so a Destroy on this root from a callback queues
            // nothing.
            root->m_destroyRequested = true;
            root->m_activeSelf = false;
            root->RefreshActive();  // OnDisable, children before parents
        }
        // Collected only after the OnDisable calls, which may have changed the hierarchy. Deletion
        // waits until the OnDestroy calls are through, so those callbacks can still reach the
        // scene's other objects.
        std::vector<GameObject*> all;
        for (GameObject* root : roots) CollectTree(*root, all);
        for (GameObject* o : all)
            for (size_t i = 0; i < o->m_components.size(); ++i) Lifecycle::Destroy(*o->m_components[i]);
        for (GameObject* root : roots) RemoveTree(*root);
    }
}

void Runtime::MakePersistent(GameObject& object) {
    if (object.transform().Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.Name() + "'");
        return;
    }
    // Objects already persistent, and templates in the asset scene, are left where they are
    // without a warning.
    if (object.scene().GetKind() == Scene::Kind::Regular) object.MoveToScene(*m_persistentScene);
}

// ---- objects ----

GameObject& Runtime::CreateObject(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    // m_slot must equal the object's index in m_objects, because RemoveTree uses it to find the
    // owning pointer.
    object->m_slot = m_objects.size();
    m_objects.push_back(std::move(object));
    return *m_objects.back();
}

void Runtime::RegisterComponent(Component& c) {
    c.m_slot = m_components.size();
    m_components.push_back(&c);
    if (c.Type().updates) {
        c.m_updateSlot = m_updaters.size();
        m_updaters.push_back(&c);
    }
    if (c.Type().lateUpdates) {
        c.m_lateUpdateSlot = m_lateUpdaters.size();
        m_lateUpdaters.push_back(&c);
    }
}

void Runtime::UnregisterComponent(Component& c) {
    m_components[c.m_slot] = nullptr;
    // SIZE_MAX means the component was not put in that list.
    if (c.m_updateSlot != SIZE_MAX) m_updaters[c.m_updateSlot] = nullptr;
    if (c.m_lateUpdateSlot != SIZE_MAX) m_lateUpdaters[c.m_lateUpdateSlot] = nullptr;
    m_needsCompaction = true;
}

GameObject* Runtime::FindObject(std::string_view name) const {
    // The earliest created active object wins when names repeat. One queued for removal still
    // counts until it is removed.
    for (const auto& o : m_objects)
        if (o && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

void Runtime::Destroy(GameObject& object) {
    if (object.m_destroyRequested) return;
    object.m_destroyRequested = true;
    m_destroyQueue.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.m_destroyRequested) return;
    component.m_destroyRequested = true;
    m_componentDestroyQueue.emplace_back(&component);
}

void Runtime::FlushDestroyQueue() {
    // Callbacks may destroy more, so rounds repeat until both queues are empty. If a parent and
    // its child are both queued, parent first, deleting the parent takes the child along and the
    // child's handle then resolves to null.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) DestroyImmediate(*c);

        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    }
}

void Runtime::DestroyImmediate(GameObject& object) {
    object.m_destroyRequested = true;
    bool wasActive = object.m_activeSelf;
    object.m_activeSelf = false;
    object.RefreshActive();  // OnDisable, children before parents
    // Cleared above only to send OnDisable through the tree; put back without a refresh, so
    // OnDestroy callbacks read the object's own flag as it was.
    object.m_activeSelf = wasActive;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree)  // OnDestroy, parents before children
        for (size_t i = 0; i < o->m_components.size(); ++i) Lifecycle::Destroy(*o->m_components[i]);
    RemoveTree(object);
}

void Runtime::DestroyImmediate(Component& component) {
    component.m_destroyRequested = true;
    Lifecycle::Deactivate(component);
    Lifecycle::Destroy(component);
    RemoveComponent(component);
}

void Runtime::RemoveComponent(Component& component) {
    // The erase below deletes the component, so its owner is fetched and its list entries are
    // cleared beforehand.
    GameObject& owner = component.gameObject();
    UnregisterComponent(component);
    auto it = std::find_if(owner.m_components.begin(), owner.m_components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner.m_components.end()) owner.m_components.erase(it);
}

// Sends no OnDisable or OnDestroy; callers that want them must run them first. BuildInto relies on
// this to drop a half-built scene silently.
void Runtime::RemoveTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    if (Transform* parent = root.transform().Parent()) std::erase(parent->m_children, &root.transform());
    root.transform().m_parent = nullptr;
    for (GameObject* o : tree)
        for (const auto& c : o->m_components) UnregisterComponent(*c);
    // Unlink first: a deleted object must never be reached through a living one.
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Moving the owners out leaves null slots in m_objects; the objects themselves die when this
    // vector goes out of scope, after the whole tree has been unlinked.
    for (GameObject* o : tree) doomed.push_back(std::move(m_objects[o->m_slot]));
    m_needsCompaction = true;
}

void Runtime::CompactIfIdle() {
    // Inside a frame, closing a gap would shift later entries under a running pass: with entry 0
    // erased while index 2 runs, the old entry 3 becomes 2 and is skipped.
    if (!m_inFrame) Compact();
}

void Runtime::Compact() {
    if (!m_needsCompaction) return;
    m_needsCompaction = false;
    // Erasing keeps creation order, but the stored slots must be renumbered: from A, null, C, the
    // slot of C goes from 2 to 1. A stale slot would make a later removal clear the wrong entry or
    // index past the end.
    std::erase(m_objects, nullptr);
    for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_slot = i;
    std::erase(m_components, nullptr);
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_slot = i;
    std::erase(m_updaters, nullptr);
    for (size_t i = 0; i < m_updaters.size(); ++i) m_updaters[i]->m_updateSlot = i;
    std::erase(m_lateUpdaters, nullptr);
    for (size_t i = 0; i < m_lateUpdaters.size(); ++i) m_lateUpdaters[i]->m_lateUpdateSlot = i;
}

}  // namespace Engine
