#pragma once

#include <cstdint>

namespace Tarvo {

/// Which line template a pattern element launches.
enum class LaserShape : int32_t {
    Normal = 0,  // breakable; a one-way Normal line counts towards the objective
    Tiny = 1,
    Hole = 2,  // no ball breaks it; always colour type 2
};

}  // namespace Tarvo
