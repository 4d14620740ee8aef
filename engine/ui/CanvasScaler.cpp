/*
 * Turns a screen size into a canvas scale, either fixed or blended from two ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0 ? m_scaleFactor : 1;
    const Vector2 ref = m_referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float m = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / ref.x);
    const float logHeight = std::log2(screenSize.y / ref.y);
    // Twice the width and half the height cancel out at `m` 0.5: 1 + (-1 - 1) * 0.5 = 0, scale 1.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace Engine
