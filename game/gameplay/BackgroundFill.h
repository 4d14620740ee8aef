#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Makes the tiled sprite on its object cover everything the main camera sees, so that the
/// background fills a window of any shape. The tiles stay where they are: the pattern at the
/// centre does not move when the window changes.
class BackgroundFill : public Engine::Component {
public:
    /// World units the cover reaches beyond each edge of the view, for the camera's shake.
    float m_margin = 1;

    template <class V>
    void Fields(V& v) {
        v("m_margin", m_margin);
    }

    void LateUpdate() override;
};

}  // namespace Tarvo
