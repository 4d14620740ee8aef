/*
 * Computes the reference duration of a wave from its elements.
 */
#include "game/data/Pattern.h"

#include <algorithm>

namespace Tarvo {

float Pattern::Duration() const {
    float farthest = kLaunchRadius;
    float slowest = 1;
    for (const PatternElement& element : m_elements) {
        farthest = std::max(farthest, element.m_distanceOffset + kLaunchRadius);
        if (element.m_speedModifier > 0) slowest = std::min(slowest, element.m_speedModifier);
    }
    // Distance offsets 0 and 6 with modifiers 0.5 and 2 give 20 / 0.5 = 40.
    return farthest / slowest;
}

}  // namespace Tarvo
