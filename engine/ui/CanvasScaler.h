#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// Decides how many screen pixels one canvas unit covers, for the canvas on the same object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,  // `m_scaleFactor` pixels per unit, whatever the screen
        ScaleWithScreenSize,  // follows the screen against `m_referenceResolution`
    };

    template <class V>
    void Fields(V& v) {
        v("m_uiScaleMode", m_uiScaleMode);
        v("m_scaleFactor", m_scaleFactor);
        v("m_referenceResolution", m_referenceResolution);
        v("m_matchWidthOrHeight", m_matchWidthOrHeight);
    }

    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    /// Pixels per canvas unit in constant pixel size mode.
    float m_scaleFactor = 1;
    /// The screen size, in pixels, for which the layout was designed.
    Vector2 m_referenceResolution{800, 600};
    /// 0 follows the width ratio, 1 the height ratio; values between blend them. Clamped.
    float m_matchWidthOrHeight = 0;

    /// Pixels per canvas unit on a screen of `screenSize` pixels. Scaling with the screen
    /// blends the two ratios in log space: (W/Wref)^(1-m) * (H/Href)^m. A reference or a
    /// screen with a side of zero or less gives 1.
    float ScaleFor(Vector2 screenSize) const;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::CanvasScaler::ScaleMode> {
    static constexpr std::string_view names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};
