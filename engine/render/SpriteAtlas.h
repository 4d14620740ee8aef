#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Sprite;
class Texture;

/// Many small images packed into one texture at load time (stb_rect_pack), each a named
/// sprite of it, so the sprites draw in one call.
class SpriteAtlas : public Object {
public:
    /// One image to pack and the sprite it becomes.
    struct Entry {
        std::string name;
        std::shared_ptr<Texture> image;  // RGBA8
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    };

    /// Packs the images with `padding` transparent pixels around each, into the smallest
    /// power-of-two square up to `maxSize` that holds them all. Throws
    /// `std::invalid_argument` when they do not fit or an image is not RGBA8.
    static std::shared_ptr<SpriteAtlas> Pack(std::string name, const std::vector<Entry>& entries,
                                             int padding = 2, int maxSize = 4096);

    const std::string& Name() const override { return m_name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    /// Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_sprites; }

private:
    explicit SpriteAtlas(std::string name) : m_name(std::move(name)) {}

    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace Engine
