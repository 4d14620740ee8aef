#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Tarvo {

/// Keeps a screen's rectangle clear of the notch, the rounded corners and the side bands:
/// before its first frame it sets the rectangle's corner offsets from the screen's safe area,
/// once. The bottom edge stays where it is, and the top edge may reach 32 reference units into
/// the top band, where a status bar leaves room.
class SafeArea : public Engine::Component {
public:
    /// How far each edge moves in, in the canvas's reference units.
    struct Insets {
        float left = 0, right = 0, top = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
    };

    /// Reference units the top edge may reach into the top band.
    static constexpr float kTopAllowance = 32;

    /// The insets for a screen of `p_screen` pixels whose safe area is `p_safeArea` (pixels,
    /// from the lower-left corner), with a scaler's reference resolution `p_reference`, whose
    /// sides must be above 0. Pixels become units at min / max of the reference's sides.
    static Insets For(Engine::Rect p_safeArea, Engine::Vector2 p_screen,
                      Engine::Vector2 p_reference);

    /// Applies the insets of the current screen to the rectangle on this object, against the
    /// canvas scaler on it or its nearest parent; without either, or with a reference side of
    /// 0 or less, it logs a warning and leaves the rectangle as designed.
    void Start() override;
};

}  // namespace Tarvo
