#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationTarget.h"

namespace Engine {

class GameObject;

/// Opacity and input switches for everything under an object: the alphas of nested groups
/// multiply, and a group that blocks no raycasts or is not interactable says so for its whole
/// subtree. A disabled group has no effect. An animation's `Alpha` drives its alpha.
class CanvasGroup : public Component, public AnimationTarget {
public:
    template <class V>
    void Fields(V& v) {
        v("m_alpha", m_alpha);
        v("m_interactable", m_interactable);
        v("m_blocksRaycasts", m_blocksRaycasts);
    }

    /// 0..1 (clamped where used).
    float m_alpha = 1;
    /// Whether buttons and other controls below react to the pointer.
    bool m_interactable = true;
    /// Whether the graphics below can be hit by the pointer at all.
    bool m_blocksRaycasts = true;

    /// The combined effect of a chain of groups.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    /// `outer` with this group's settings added, if the group is enabled.
    State Apply(State outer) const;
    /// `Alpha` only.
    bool SetAnimatedValue(AnimatedProperty property, float value) override;

    /// The combined groups of `object` and all its ancestors.
    static State Inherited(const GameObject& object);
    /// `outer` with the enabled groups on `object` itself added.
    static State ApplyGroupsOf(const GameObject& object, State outer);
};

}  // namespace Engine
