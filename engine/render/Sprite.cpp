/*
 * Turns a sprite's pixel rectangle, pivot and scale into world-unit bounds and texture
 * coordinates, and caches the parts of its picture that can show until the texture's version
 * changes.
 */
#include "engine/render/Sprite.h"

#include "engine/render/ShownParts.h"
#include "engine/render/Texture.h"

namespace Engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : m_name(std::move(name)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Size and name are read before the pointer is moved away, so `texture` must not be null.
    Rect rect{0, 0, float(texture->Width()), float(texture->Height())};
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect,
                                    Vector2{0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::LocalBounds() const {
    Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    if (!m_texture) return {0, 0, 1, 1};
    const float w = float(m_texture->Width()), h = float(m_texture->Height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

// The reference is to the sprite's own cache, so a later call may change what it holds.
const std::vector<Rect>& Sprite::ShownParts() const {
    if (!m_texture || m_texture->PixelsPending()) {
        m_shown = {{0, 0, m_rect.width, m_rect.height}};
        // Texture versions start at 1, so 0 matches none and the parts are worked out once the
        // pixels exist.
        m_shownVersion = 0;
    } else if (m_shownVersion != m_texture->Version()) {
        m_shown = Engine::ShownParts(*m_texture, m_rect);
        m_shownVersion = m_texture->Version();
    }
    return m_shown;
}

}  // namespace Engine
