/*
 * Builds clips from curves and events and writes their values into a hierarchy of objects. Adding
 * a curve or an event can lengthen a clip but not shorten it. Sample does not wrap its time, so a
 * caller that plays past the end maps the time first, through WrapTime or in its own way.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, Curve curve) {
    if (!curve.Keys().empty()) m_length = std::max(m_length, curve.Keys().back().time);
    m_bindings.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    m_length = std::max(m_length, event.time);
    // upper_bound rather than lower_bound, so a new event lands behind those of the same time.
    auto after = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                  [](float time, const AnimationEvent& e) { return time < e.time; });
    m_events.insert(after, std::move(event));
}

float AnimationClip::WrapTime(float time) const {
    if (time < 0) time = 0;
    // Without a length, fmod would divide by zero and return NaN.
    if (m_length <= 0) return 0;
    switch (m_wrap) {
        case AnimationWrap::Loop: return std::fmod(time, m_length);
        case AnimationWrap::PingPong: {
            // One period is there and back: in a 2-second clip, time 3 gives t = 3 and so 4 - 3 =
            // 1, halfway on the return.
            float t = std::fmod(time, 2 * m_length);
            return t <= m_length ? t : 2 * m_length - t;
        }
        default: return std::min(time, m_length);
    }
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const AnimationBinding& b : m_bindings) {
        GameObject* target = &root;
        if (!b.path.empty()) {
            Transform* found = root.transform().Find(b.path);
            if (!found) continue;
            target = &found->gameObject();
        }
        ApplyAnimatedValue(*target, b.property, b.curve.Evaluate(time));
    }
}

void ApplyAnimatedValue(GameObject& object, AnimatedProperty property, float value) {
    bool taken = false;
    // Each target is offered the value even after another took it: the call stands left of the ||,
    // so it is not short-circuited.
    for (const auto& component : object.Components())
        if (auto* target = dynamic_cast<AnimationTarget*>(component.get()))
            taken = target->SetAnimatedValue(property, value) || taken;
    if (taken) return;
    Transform& t = object.transform();
    Vector3 position = t.LocalPosition();
    Vector3 scale = t.LocalScale();
    switch (property) {
        case AnimatedProperty::PositionX: position.x = value; break;
        case AnimatedProperty::PositionY: position.y = value; break;
        case AnimatedProperty::PositionZ: position.z = value; break;
        case AnimatedProperty::Rotation: t.SetLocalRotation(value); return;
        case AnimatedProperty::ScaleX: scale.x = value; break;
        case AnimatedProperty::ScaleY: scale.y = value; break;
        case AnimatedProperty::ScaleZ: scale.z = value; break;
        // Colours, alpha and fill have no place on a transform, so they are dropped when no
        // component took them.
        default: return;
    }
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
}

}  // namespace Engine
