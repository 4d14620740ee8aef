#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Clips what the canvas draws of the graphics on this object and below it to this element's
/// rectangle, and keeps the pointer from hitting them outside it. Clipping cuts their
/// triangles on the CPU, so it costs no extra pass and no stencil. Masks inside masks clip
/// to where their rectangles meet. The rectangle is taken as its screen-aligned bounds: a
/// rotated mask clips to the box around it.
class RectMask : public Component {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Engine
