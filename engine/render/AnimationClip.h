#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationTarget.h"

namespace Engine {

class GameObject;

/// What a clip does past its end.
enum class AnimationWrap {
    Once,           // holds the last pose; a player stops
    Loop,           // starts over
    PingPong,       // runs back and forth
    ClampForever,   // holds the last pose and keeps playing
};

/// One animated property: the object it acts on, as a path of child names from the animated
/// object ("" for the object itself, "Panel/Title" two levels down), and its curve over time.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    Curve curve;
};

/// A named moment of a clip; a player calls what its scene binds to the name when its
/// playhead passes the time.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string name;
};

/// A clip of keyframed property curves and named events. Shared (`std::shared_ptr`) by the players and state
/// machines that play it.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name, AnimationWrap wrap = AnimationWrap::Once)
        : m_name(std::move(name)), m_wrap(wrap) {}

    const std::string& Name() const override { return m_name; }
    AnimationWrap Wrap() const { return m_wrap; }
    void SetWrap(AnimationWrap wrap) { m_wrap = wrap; }

    void AddCurve(std::string path, AnimatedProperty property, Curve curve);
    const std::vector<AnimationBinding>& Bindings() const { return m_bindings; }
    /// Keeps the events ordered by time, events of equal times in the order added.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// Seconds: the time of the last key of any curve or of the last event (0 for neither).
    float Length() const { return m_length; }

    /// The clip's local time for a time since it started, after wrapping.
    float WrapTime(float time) const;
    /// Sets every bound property of `root`'s hierarchy to its value at `time` (already wrapped).
    /// Bindings whose object is missing are skipped.
    void Sample(GameObject& root, float time) const;

private:
    std::string m_name;
    AnimationWrap m_wrap;
    std::vector<AnimationBinding> m_bindings;
    std::vector<AnimationEvent> m_events;
    float m_length = 0;
};

/// Writes one sampled value into an object: first offered to its `AnimationTarget`
/// components, then, for transform properties, to its transform.
void ApplyAnimatedValue(GameObject& object, AnimatedProperty property, float value);

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::AnimationWrap> {
    static constexpr std::string_view names[] = {"Once", "Loop", "PingPong", "ClampForever"};
};
