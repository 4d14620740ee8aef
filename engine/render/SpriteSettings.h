#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

/// How a picture file becomes a sprite, from the optional JSON file beside it
/// ("Sprites/Ball.sprite" for "Sprites/Ball.png"); every member may be left out.
struct SpriteSettings {
    /// Texture pixels per world unit; must be above 0.
    float pixelsPerUnit = 100;
    /// Normalised within the picture: (0, 0) its bottom-left, (1, 1) its top-right corner.
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels kept unstretched at the left, bottom, right and top edges (nine-slice).
    Vector4 border{0, 0, 0, 0};
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    template <class V>
    void Fields(V& v) {
        v("pixelsPerUnit", pixelsPerUnit);
        v("pivot", pivot);
        v("border", border);
        v("filter", filter);
        v("wrap", wrap);
    }
};

}  // namespace Engine
