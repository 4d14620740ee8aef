/*
 * Turns a sprite into quads for the render queue, either one whole quad or a grid of tiles around
 * the pivot. `Submit` takes the drawn rectangle from `LocalRect`, cuts the shown parts of each
 * tile to it and hands what remains to `AddPart`, which works out positions and texture
 * coordinates. Rectangles stay unflipped in the object's own space until the last step, where the
 * mirroring and then the world matrix are applied.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

bool SetAnimatedColorChannel(Color& color, AnimatedProperty property, float value) {
    // `ColorA` and `Alpha` drive the same channel; a property that is no colour leaves `color`
    // untouched. Values are stored unclamped.
    switch (property) {
        case AnimatedProperty::ColorR: color.r = value; return true;
        case AnimatedProperty::ColorG: color.g = value; return true;
        case AnimatedProperty::ColorB: color.b = value; return true;
        case AnimatedProperty::ColorA:
        case AnimatedProperty::Alpha: color.a = value; return true;
        default: return false;
    }
}

Rect SpriteRenderer::LocalRect() const {
    const Rect bounds = m_sprite ? m_sprite->LocalBounds() : Rect{};
    if (m_drawMode == DrawMode::Simple || !m_sprite) return bounds;
    // However a file sets the size, the tiles stay a number that can be drawn.
    auto side = [](float wanted, float tile) {
        // A size of zero or less gives an empty side; a tile 2 units wide caps the side at 128.
        return wanted > 0 ? std::min(wanted, tile * kMaxTilesPerSide) : 0.0f;
    };
    const Vector2 size{side(m_size.x, bounds.width), side(m_size.y, bounds.height)};
    const Vector2 pivot = m_sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

namespace {

// A point of the object's own space, mirrored about the pivot as the flips ask.
Vector2 Flipped(Vector2 p, bool flipX, bool flipY) {
    return {flipX ? -p.x : p.x, flipY ? -p.y : p.y};
}

}  // namespace

void SpriteRenderer::WorldCorners(Vector2 (&corners)[4]) const {
    const Rect r = LocalRect();
    const Matrix4 world = transform().LocalToWorld();
    const Vector2 local[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector2(world * Vector4(Flipped(local[i], m_flipX, m_flipY), 0, 1));
}

void SpriteRenderer::AddPart(RenderQueue& queue, const DrawSettings& settings,
                             const Matrix4& world, const Rect& tile, const Rect& part) const {
    const Rect uv = m_sprite->UvRect();
    auto vertex = [&](float x, float y) {
        // Measured against the whole tile, not the cut part, so a cut tile shows a slice of the
        // picture instead of squeezing it: a part starting halfway along starts at 0.5. Flips
        // change only the position, which mirrors the picture.
        const Vector2 along{(x - tile.x) / tile.width, (y - tile.y) / tile.height};
        const Vector2 p = Vector2(world * Vector4(Flipped({x, y}, m_flipX, m_flipY), 0, 1));
        return Vertex{p, {uv.x + along.x * uv.width, uv.y + along.y * uv.height}, m_color};
    };
    const Vertex corners[4] = {vertex(part.x, part.y), vertex(part.XMax(), part.y),
                               vertex(part.XMax(), part.YMax()), vertex(part.x, part.YMax())};
    queue.AddQuad(settings, corners);
}

void SpriteRenderer::Submit(RenderQueue& queue, const Camera*) {
    if (!m_sprite || !m_sprite->GetTexture()) return;
    DrawSettings s = BaseSettings();
    s.material = m_material.get();
    s.texture = m_sprite->GetTexture().get();
    const Matrix4 world = transform().LocalToWorld();
    const Rect tile = m_sprite->LocalBounds();
    const Rect area = LocalRect();
    // The stepping below divides by the tile's sides and advances by them, so it needs both above
    // zero.
    if (m_drawMode == DrawMode::Simple || tile.width <= 0 || tile.height <= 0) {
        AddPart(queue, s, world, tile, tile);
        return;
    }
    // Whole tiles from the one at the pivot outwards; those at the edges cut to the area.
    const auto first = [](float from, float origin, float step) {
        // For a tile from -0.5 to 0.5 and an area from -1 to 1, floor(-0.5) gives -1: tiles -1, 0
        // and 1 are visited and the outer two cut in half.
        return std::floor((from - origin) / step);
    };
    const Rect pixels = m_sprite->PixelRect();
    const std::vector<Rect>& shownParts = m_sprite->ShownParts();
    const float i0 = first(area.x, tile.x, tile.width);
    const float j0 = first(area.y, tile.y, tile.height);
    for (float j = j0; tile.y + j * tile.height < area.YMax(); ++j)
        for (float i = i0; tile.x + i * tile.width < area.XMax(); ++i) {
            const Rect cell{tile.x + i * tile.width, tile.y + j * tile.height, tile.width,
                            tile.height};
            // Only the parts of the tile where its picture shows: a background of faint
            // lines is mostly transparent, and each pixel drawn costs.
            for (const Rect& shown : shownParts) {
                // Pixel offsets become fractions of the tile: 8 of 32 pixels is a quarter of the
                // cell.
                const float sx0 = cell.x + shown.x / pixels.width * cell.width;
                const float sx1 = cell.x + shown.XMax() / pixels.width * cell.width;
                const float sy0 = cell.y + shown.y / pixels.height * cell.height;
                const float sy1 = cell.y + shown.YMax() / pixels.height * cell.height;
                const float x0 = std::max(sx0, area.x), x1 = std::min(sx1, area.XMax());
                const float y0 = std::max(sy0, area.y), y1 = std::min(sy1, area.YMax());
                // Parts wholly outside the area end up without width or height and are dropped.
                if (x1 > x0 && y1 > y0) AddPart(queue, s, world, cell, {x0, y0, x1 - x0, y1 - y0});
            }
        }
}

void SpriteRenderer::PreparePictures() const {
    // Called for its effect only: reading makes pixels that are still pending, which `ShownParts`
    // does not do itself.
    if (m_sprite && m_sprite->GetTexture()) m_sprite->GetTexture()->Pixels();
}

bool SpriteRenderer::SetAnimatedValue(AnimatedProperty property, float value) {
    return SetAnimatedColorChannel(m_color, property, value);
}

}  // namespace Engine
