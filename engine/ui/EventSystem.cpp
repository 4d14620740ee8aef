#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {
namespace {

// Enabled event systems in the order they were enabled; the first live one is current.
struct EventSystemList {
    std::vector<Ref<EventSystem>> systems;
};

std::vector<Ref<EventSystem>>& EnabledSystems() {
    return Runtime::Current().Extension<EventSystemList>().systems;
}

// The first object from `start` up through its parents with an active, enabled component
// that implements `Handler`.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

// Calls `method` on every active, enabled component of `target` that implements `Handler`.
// The components are gathered first, so handlers may add or remove components.
template <class Handler>
void Execute(const Ref<GameObject>& target, void (Handler::*method)(const PointerEventData&),
             const PointerEventData& data, std::string_view name) {
    GameObject* object = target.Get();
    if (!object) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        SafeCall(*object, name, [&] { (dynamic_cast<Handler*>(c)->*method)(data); });
    }
}

// Drops every move that a later move of the same pointer supersedes before that pointer's
// next down or up.
std::vector<PointerEvent> Coalesce(const std::vector<PointerEvent>& events) {
    std::vector<PointerEvent> kept;
    std::set<int> laterMove;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->phase == PointerPhase::Move) {
            if (!laterMove.insert(it->id).second) continue;
        } else {
            laterMove.erase(it->id);
        }
        kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

}  // namespace

EventSystem* EventSystem::Current() {
    for (const Ref<EventSystem>& ref : EnabledSystems())
        if (EventSystem* system = ref.Get()) return system;
    return nullptr;
}

void EventSystem::OnEnable() {
    if (Current())
        Log::Warning("Another event system is already routing input; '" + gameObject().Name() +
                     "' waits");
    EnabledSystems().emplace_back(this);
    m_hook = Runtime::Current().AddStageHook(FrameStage::PointerEvents, [self = Ref<EventSystem>(this)] {
        EventSystem* system = self.Get();
        if (system && Current() == system) system->Process(PointerInput::TakeAll());
    });
}

void EventSystem::OnDisable() {
    Runtime::Current().RemoveStageHook(m_hook);
    std::erase_if(EnabledSystems(), [this](const Ref<EventSystem>& s) { return s.Get() == this || !s; });
    m_presses.clear();
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    m_layoutFresh = false;
    for (const PointerEvent& e : Coalesce(events)) {
        switch (e.phase) {
            case PointerPhase::Down: Down(e.id, e.position); break;
            case PointerPhase::Move: Move(e.id, e.position); break;
            case PointerPhase::Up: Up(e.id, e.position); break;
        }
    }
}

void EventSystem::RefreshLayouts() {
    if (m_layoutFresh) return;
    for (Canvas* canvas : Canvas::RootCanvases()) canvas->RefreshLayout();
    m_layoutFresh = true;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    RefreshLayouts();
    std::vector<Canvas::Entry> entries;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        entries.clear();
        (*canvas)->CollectGraphics(entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            if (e->graphic->m_raycastTarget && e->group.blocksRaycasts && e->Contains(screenPoint))
                return e->graphic;
    }
    return nullptr;
}

void EventSystem::Down(int id, Vector2 position) {
    if (m_presses.count(id)) Up(id, m_presses[id].data.position);  // its up was lost
    Graphic* hit = RaycastTopmost(position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;

    Press& press = m_presses[id];
    PointerEventData& data = press.data;
    data.pointerId = id;
    data.position = data.pressPosition = position;
    data.pressed = true;
    data.hit = hitObject;
    press.clickTarget = FindHandler<IPointerClickHandler>(hitObject);
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hitObject);
    data.pointerPress = downTarget ? Ref<GameObject>(downTarget) : press.clickTarget;
    data.pointerDrag = FindHandler<IDragHandler>(hitObject);
    if (downTarget) Execute(Ref<GameObject>(downTarget), &IPointerDownHandler::OnPointerDown, data, "OnPointerDown");
}

void EventSystem::Move(int id, Vector2 position) {
    auto it = m_presses.find(id);
    if (it == m_presses.end()) return;  // hovering: nothing listens
    PointerEventData& data = it->second.data;
    if (position == data.position) return;
    data.delta = position - data.position;
    data.position = position;
    data.dragging = true;
    Execute(data.pointerDrag, &IDragHandler::OnDrag, data, "OnDrag");
    // A press that drags something else (a scroll view below the cell it began on) is no tap
    // on what it began on once it has moved past the threshold.
    Press& press = it->second;
    if (press.clickTarget && data.pointerDrag && data.pointerDrag != press.clickTarget &&
        glm::length(position - data.pressPosition) > kDragThreshold)
        press.clickTarget = {};
}

void EventSystem::Up(int id, Vector2 position) {
    auto it = m_presses.find(id);
    if (it == m_presses.end()) return;
    // Movement that arrives with the release still turns what is being dragged.
    Move(id, position);
    Press press = std::move(it->second);
    m_presses.erase(it);

    PointerEventData& data = press.data;
    Graphic* hit = RaycastTopmost(position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    data.delta = {0, 0};
    data.pressed = false;
    data.hit = hitObject;
    Execute(data.pointerPress, &IPointerUpHandler::OnPointerUp, data, "OnPointerUp");
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hitObject);
    if (clickTarget && Ref<GameObject>(clickTarget) == press.clickTarget)
        Execute(press.clickTarget, &IPointerClickHandler::OnPointerClick, data, "OnPointerClick");
}

}  // namespace Engine
