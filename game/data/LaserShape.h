#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Tarvo {

/// Which line template a pattern element launches.
enum class LaserShape : int32_t {
    Normal = 0,  // breakable; a one-way Normal line counts towards the objective
    Tiny = 1,
    Hole = 2,  // no ball breaks it; always colour type 2
};

}  // namespace Tarvo

template <>
struct Engine::EnumNames<Tarvo::LaserShape> {
    static constexpr std::string_view names[] = {"Normal", "Tiny", "Hole"};
};
