#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

/// The properties an animation clip can drive. Transform properties act on the object's
/// transform unless a component of the object takes them (a UI rect, say); the others act on
/// the components of the object that implement `AnimationTarget`.
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,  // local position, world units (or the element's own)
    Rotation,                         // local rotation about z, degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
    ColorR, ColorG, ColorB, ColorA,   // tint colour channels, 0..1
    Alpha,                            // group opacity where there is one, else colour alpha
    Fill,                             // fill amount of images, 0..1
};

/// Implemented by components whose look an animation can drive: sprite renderers, UI images,
/// texts, canvas groups.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    /// Takes a sampled value; returns false when this component has no such property.
    virtual bool SetAnimatedValue(AnimatedProperty property, float value) = 0;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::AnimatedProperty> {
    static constexpr std::string_view names[] = {
        "PositionX", "PositionY", "PositionZ", "Rotation", "ScaleX", "ScaleY", "ScaleZ", "ColorR",
        "ColorG", "ColorB", "ColorA", "Alpha", "Fill"};
};
