/*
 * Folds the opacity and input switches of nested groups into one state, from the root object down.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Apply(State outer) const {
    if (!Enabled()) return outer;
    return {outer.alpha * std::clamp(m_alpha, 0.0f, 1.0f), outer.interactable && m_interactable,
            outer.blocksRaycasts && m_blocksRaycasts};
}

bool CanvasGroup::SetAnimatedValue(AnimatedProperty property, float value) {
    if (property != AnimatedProperty::Alpha) return false;
    m_alpha = value;
    return true;
}

CanvasGroup::State CanvasGroup::ApplyGroupsOf(const GameObject& object, State outer) {
    // Several groups on one object combine too: alphas of 0.5 and 0.5 give 0.25.
    for (const auto& c : object.Components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) outer = group->Apply(outer);
    return outer;
}

CanvasGroup::State CanvasGroup::Inherited(const GameObject& object) {
    // Climbs to the root first; the root starts from a default state, fully opaque with both
    // switches on.
    const Transform* parent = object.transform().Parent();
    const State outer = parent ? Inherited(parent->gameObject()) : State{};
    return ApplyGroupsOf(object, outer);
}

}  // namespace Engine
