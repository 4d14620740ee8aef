#pragma once

#include <vector>

#include "game/data/PatternElement.h"

namespace Tarvo {

/// The lines of one wave, launched together in list order.
struct Pattern {
    /// Launch radius of every line, world units from the ring's centre.
    static constexpr float kLaunchRadius = 14.0f;

    std::vector<PatternElement> m_elements;

    template <class V>
    void Fields(V& v) {
        v("m_elements", m_elements);
    }

    /// Reference duration of the wave at a speed factor of 1: the farthest launch distance over
    /// the slowest speed modifier. A bound over the wave, never below 14.
    float Duration() const;
};

}  // namespace Tarvo
