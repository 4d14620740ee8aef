#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Keeps a rectangle to the canvas reference's shape in a parent wider than it: there its
/// horizontal anchors close in around their middle to the reference's width at the parent's
/// height, so that what sits at its edges stays beside the area the reference lays out (as
/// `WideScreenMatch` keeps its size) instead of going to the screen's sides. In a parent of the
/// reference's shape or taller the designed anchors stay. Follows the screen's size.
class ReferenceWidthFit : public Component {
public:
    void Awake() override;
    /// Before the frame is drawn, so a window resized this frame draws the new anchors.
    void Update() override;

private:
    void Fit();

    Vector2 m_designedMin{0, 0};
    Vector2 m_designedMax{1, 1};
    Vector2 m_fittedFor{0, 0};  // the screen's size in pixels at the last fit
};

}  // namespace Engine
