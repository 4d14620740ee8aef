#pragma once

#include <vector>

#include "engine/core/Rect.h"

namespace Engine {

class Texture;

/// The parts of `p_rect` (texture pixels from the texture's bottom-left corner, whole numbers)
/// where a picture drawn from it with bilinear filtering can show: every pixel within one of a
/// texel that is not fully transparent, as the filter reaches, the texture's wrap mode deciding
/// what lies beyond its edges. Elsewhere it draws fully transparent texels, which change nothing
/// when blended. Rectangles that do not overlap, relative to the rect's bottom-left corner; the
/// whole rect when all of it shows.
std::vector<Rect> ShownParts(const Texture& p_texture, const Rect& p_rect);

}  // namespace Engine
