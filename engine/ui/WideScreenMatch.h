#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Keeps a canvas's layout at the size of its reference rectangle fitted into a screen wider
/// than it: there the canvas scaler on this object follows the screen's height alone, as a
/// camera that shows a fixed height does, so that texts and buttons keep their size against
/// the world rather than growing with the width. On a screen of the reference's shape or
/// taller the designed match stays.
class WideScreenMatch : public Component {
public:
    void Awake() override;
    /// Before the frame is drawn, so a window made wider this frame draws at its new scale.
    void Update() override;

private:
    void Match();

    float m_designedMatch = 0;
};

}  // namespace Engine
