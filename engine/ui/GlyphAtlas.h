#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

struct stbrp_context;
struct stbrp_node;

namespace Engine {

/// Glyph pictures packed into one texture as they are first needed (stb_rect_pack), so every
/// text of a font draws from one texture. When a picture no longer fits, the texture doubles
/// in size and everything is packed again; the texture object stays the same, so materials
/// and draw items that point at it keep working.
class GlyphAtlas {
public:
    /// `format` R8 keeps the values as they are (distance fields); RGBA8 stores them as the
    /// alpha of white (coverage glyphs drawn by the plain sprite material). `padding` empty
    /// pixels are kept around every picture so bilinear sampling never bleeds.
    GlyphAtlas(std::string name, TextureFormat format, int initialSize = 256, int maxSize = 4096,
               int padding = 1);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Packs a `width` × `height` picture of 8-bit values (rows from the top down) under `key`
    /// and returns where it went: texture pixels, `x` from the left edge and `y` from the top
    /// row. A key already present returns its place and ignores the pixels. Null when it does
    /// not fit even at the largest size. Places move when the atlas grows: look them up again
    /// after every `Add`.
    const Rect* Add(uint64_t key, int width, int height, std::span<const uint8_t> pixels);
    /// Null when the key was never added.
    const Rect* Find(uint64_t key) const;

    /// Texture coordinates of a place, `y` being the lower edge with v = 0 at the bottom of
    /// the texture, as the render queue wants them.
    Rect UvRect(const Rect& place) const;

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    /// Current width and height of the (square) texture, pixels.
    int Size() const { return m_size; }
    size_t Count() const { return m_places.size(); }

private:
    struct Packer;
    /// Packs every present picture plus one of `width` × `height` into a square of `size`;
    /// on success replaces the packer and moves the pixels, and `newPlace` is the new one's.
    bool Repack(int size, int width, int height, Rect& newPlace);
    void Blit(const Rect& place, std::span<const uint8_t> pixels, int sourceWidth);

    std::shared_ptr<Texture> m_texture;
    int m_size;
    int m_maxSize;
    int m_padding;
    std::unique_ptr<Packer> m_packer;
    std::unordered_map<uint64_t, Rect> m_places;
};

}  // namespace Engine
