#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tarvo {

/// Keeps the whole play area in view in a window of any shape: sets the orthographic size of
/// the camera on its object so that a rectangle of `m_playArea` world units around the camera's
/// centre is always seen. A window wider than the play area shows more of the world on the
/// sides; a narrower one more above and below, the play area smaller within it.
class PlayAreaCamera : public Engine::Component {
public:
    /// Width and height of the play area, world units.
    Engine::Vector2 m_playArea{9, 16};

    template <class V>
    void Fields(V& v) {
        v("m_playArea", m_playArea);
    }

    /// Half the height the camera must show to see a `p_playArea` rectangle on a target of
    /// `p_aspect` (width over height); half the play area's height when either is not above 0.
    static float OrthographicSizeFor(Engine::Vector2 p_playArea, float p_aspect);

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace Tarvo
