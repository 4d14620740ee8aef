#pragma once

#include "engine/ui/Font.h"

namespace Engine {

/// Signed distance fields made from a finely rendered coverage picture: each inside and
/// outside pixel's exact distance to the nearest pixel of the other kind (a separable squared
/// distance transform), averaged down to the output's pixels. Much faster than tracing the
/// outline, which matters when a new glyph first shows in the middle of play.
class DistanceField {
public:
    /// `fine` is coverage rendered `factor` times larger than the output, placed around the pen
    /// like every glyph bitmap. The result is `spread` pixels larger on every side; its values
    /// are 128 on the outline, rising to 255 `spread` pixels inside and falling to 0 as far
    /// outside (clamped beyond).
    static GlyphBitmap FromCoverage(const GlyphBitmap& fine, int factor, int spread);
};

}  // namespace Engine
