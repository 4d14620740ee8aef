#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace Engine {

class Texture;

/// A named part of a texture, drawn in the world at `PixelsPerUnit` texture pixels per world
/// unit around its pivot. Shared (`std::shared_ptr`); it keeps its texture alive.
class Sprite : public Object {
public:
    /// `rect` in texture pixels from the texture's bottom-left corner; `pivot` normalised within
    /// the rect, (0, 0) its bottom-left and (1, 1) its top-right corner.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect,
           Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    /// The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f);

    const std::string& Name() const override { return m_name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    Rect PixelRect() const { return m_rect; }
    Vector2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    /// Texture pixels at the left, bottom, right and top edges that nine-slice drawing keeps
    /// unstretched; all 0 for a sprite that is only ever stretched whole.
    Vector4 Border() const { return m_border; }
    void SetBorder(Vector4 border) { m_border = border; }

    /// Size in world units.
    Vector2 Size() const { return m_rect.Size() / m_pixelsPerUnit; }
    /// The sprite's corners in its own space (pivot at the origin), world units.
    Rect LocalBounds() const;
    /// Texture coordinates of the rect, 0..1: u from the left edge, v from the bottom edge.
    Rect UvRect() const;
    /// The parts of the rect where its picture can show when drawn filtered and blended
    /// (`ShownParts`): texture pixels from the rect's bottom-left corner. The whole rect while
    /// the texture's pixels are still to be made; they are not made for it.
    const std::vector<Rect>& ShownParts() const;

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_border{0, 0, 0, 0};
    // Found again when the texture's pixels change.
    mutable std::vector<Rect> m_shown;
    mutable uint64_t m_shownVersion = 0;
};

}  // namespace Engine
