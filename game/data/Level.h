#pragma once

#include "engine/core/Color.h"

namespace Tarvo {

/// One colour palette; levels use the palettes in rotation.
struct Level {
    /// Carried in the data; nothing reads it.
    int m_levelThreshold = 0;
    /// Colour of type 0: the first ball and the lines it breaks.
    Engine::Color m_color1{1, 1, 1, 1};
    /// Colour of type 1.
    Engine::Color m_color2{1, 1, 1, 1};
    /// Colour of hole lines (type 2) and of any other type.
    Engine::Color m_colorIndestructible{1, 1, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("m_levelThreshold", m_levelThreshold);
        v("m_color1", m_color1);
        v("m_color2", m_color2);
        v("m_colorIndestructible", m_colorIndestructible);
    }

    /// Type 0 gives `m_color1`, 1 gives `m_color2`, anything else `m_colorIndestructible`.
    const Engine::Color& ColorOf(int p_type) const {
        return p_type == 0 ? m_color1 : p_type == 1 ? m_color2 : m_colorIndestructible;
    }
};

}  // namespace Tarvo
