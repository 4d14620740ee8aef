#pragma once

#include "engine/core/EnumNames.h"

namespace Tarvo {

/// Direction of a fade of the scene-transition overlay.
enum class FadeMode : int {
    In = 0,   // the overlay goes away
    Out = 1,  // the overlay covers the screen
};

}  // namespace Tarvo

template <>
struct Engine::EnumNames<Tarvo::FadeMode> {
    static constexpr std::string_view names[] = {"In", "Out"};
};
