#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace Engine {

/// Where content sits inside a rectangle (text in its box, cells in a grid).
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// The alignment as fractions of the free space left before the content: x from the left edge
/// (0, 0.5, 1), y from the top edge (0, 0.5, 1).
inline Vector2 AlignmentFractions(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {float(index % 3) * 0.5f, float(index / 3) * 0.5f};
}

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::Alignment> {
    static constexpr std::string_view names[] = {
        "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight"};
};
