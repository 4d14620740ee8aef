/*
 * Packs glyph pictures into one square texture and remembers each place by key. `Add` tries the
 * room left in the current square, then has `Repack` move everything into doubled sizes until the
 * picture fits or the limit is passed, and `Blit` writes the new pixels last. `m_size`, the packer
 * and the texture must change together, because pixel offsets and texture coordinates are computed
 * from `m_size`.
 */
#include "engine/ui/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace Engine {

/// The skyline state of one packing square: packs further pictures where earlier ones left room.
struct GlyphAtlas::Packer {
    // Holds pointers into itself and into `nodes`, so a packer must not be copied, nor `nodes`
    // resized. The atlas swaps packers by `unique_ptr`, which leaves them in place.
    stbrp_context context;
    std::vector<stbrp_node> nodes;

    // One node per pixel of width lets stb_rect_pack use widths as they are, without rounding them
    // up.
    explicit Packer(int size) : nodes(size_t(size)) {
        stbrp_init_target(&context, size, size, nodes.data(), int(nodes.size()));
    }
};

// A `maxSize` below `initialSize` is raised to it, which gives an atlas that never grows.
GlyphAtlas::GlyphAtlas(std::string name, TextureFormat format, int initialSize, int maxSize,
                       int padding)
    : m_texture(std::make_shared<Texture>(std::move(name), initialSize, initialSize, format)),
      m_size(initialSize),
      m_maxSize(std::max(initialSize, maxSize)),
      m_padding(std::max(0, padding)),
      m_packer(std::make_unique<Packer>(initialSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

const Rect* GlyphAtlas::Find(uint64_t key) const {
    auto it = m_places.find(key);
    return it == m_places.end() ? nullptr : &it->second;
}

const Rect* GlyphAtlas::Add(uint64_t key, int width, int height, std::span<const uint8_t> pixels) {
    if (const Rect* existing = Find(key)) return existing;
    // The sign tests come before the casts to `size_t`, and the length test lets `Blit` read full
    // rows without checking.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return nullptr;

    // Padding is reserved on both sides but left out of the stored place: with padding 1, a 10 ×
    // 12 picture takes 12 × 14, and its place starts one pixel in.
    stbrp_rect request{};
    request.w = width + 2 * m_padding;
    request.h = height + 2 * m_padding;
    Rect place;
    if (stbrp_pack_rects(&m_packer->context, &request, 1) && request.was_packed) {
        place = {float(request.x + m_padding), float(request.y + m_padding), float(width),
                 float(height)};
    } else {
        bool packed = false;
        // From 256 with a limit of 4096 this tries 512, 1024, 2048 and 4096. A failed `Repack`
        // changes nothing, so the old places still hold when all sizes fail.
        for (int size = m_size * 2; size <= m_maxSize && !packed; size *= 2)
            packed = Repack(size, width, height, place);
        if (!packed) return nullptr;
    }
    Blit(place, pixels, width);
    m_texture->MarkChanged();
    // The map does not move its elements on insertion, so the pointer stays valid, but a later
    // `Repack` rewrites the `Rect` behind it.
    return &m_places.emplace(key, place).first->second;
}

bool GlyphAtlas::Repack(int size, int width, int height, Rect& newPlace) {
    std::vector<uint64_t> keys;
    std::vector<stbrp_rect> requests;
    keys.reserve(m_places.size());
    requests.reserve(m_places.size() + 1);
    // `keys[i]` belongs to `requests[i]`, and the new picture goes last without a key.
    // stb_rect_pack returns the rectangles in the order given, so the pairing survives.
    for (const auto& [key, place] : m_places) {
        keys.push_back(key);
        stbrp_rect r{};
        r.w = int(place.width) + 2 * m_padding;
        r.h = int(place.height) + 2 * m_padding;
        requests.push_back(r);
    }
    stbrp_rect request{};
    request.w = width + 2 * m_padding;
    request.h = height + 2 * m_padding;
    requests.push_back(request);

    // Packing runs in a separate packer, so returning false here leaves texture, places and the
    // current packer untouched.
    auto packer = std::make_unique<Packer>(size);
    if (!stbrp_pack_rects(&packer->context, requests.data(), int(requests.size()))) return false;

    // Move the pixels: copy the old image aside, then place each picture at its new spot.
    const std::vector<uint8_t> old = m_texture->Pixels();
    const int oldSize = m_size;
    const int bytes = Texture::BytesPerPixel(m_texture->Format());
    m_texture->Resize(size, size);
    m_size = size;
    uint8_t* to = m_texture->PixelData();
    for (size_t i = 0; i < keys.size(); ++i) {
        Rect& place = m_places.at(keys[i]);
        const Rect moved{float(requests[i].x + m_padding), float(requests[i].y + m_padding),
                         place.width, place.height};
        const size_t rowBytes = size_t(place.width) * size_t(bytes);
        for (int row = 0; row < int(place.height); ++row) {
            // Offsets count pixels, each in its own square's row length: place (1, 1) starts at
            // pixel 257 in a 256 square and at 513 in a 512 one. They become bytes only in the
            // copy.
            const size_t from = (size_t(place.y) + size_t(row)) * size_t(oldSize) + size_t(place.x);
            const size_t into = (size_t(moved.y) + size_t(row)) * size_t(size) + size_t(moved.x);
            std::copy_n(old.data() + from * size_t(bytes), rowBytes, to + into * size_t(bytes));
        }
        place = moved;
    }
    const stbrp_rect& placed = requests.back();
    newPlace = {float(placed.x + m_padding), float(placed.y + m_padding), float(width),
                float(height)};
    m_packer = std::move(packer);
    return true;
}

void GlyphAtlas::Blit(const Rect& place, std::span<const uint8_t> pixels, int sourceWidth) {
    uint8_t* to = m_texture->PixelData();
    const bool rgba = m_texture->Format() == TextureFormat::RGBA8;
    for (int row = 0; row < int(place.height); ++row) {
        const uint8_t* from = pixels.data() + size_t(row) * size_t(sourceWidth);
        const size_t start = (size_t(place.y) + size_t(row)) * size_t(m_size) + size_t(place.x);
        if (!rgba) {
            std::copy_n(from, size_t(place.width), to + start);
            continue;
        }
        // Four bytes per pixel: a value of 128 is stored as 255, 255, 255, 128.
        uint8_t* out = to + start * 4;
        for (int x = 0; x < int(place.width); ++x, out += 4) {
            out[0] = out[1] = out[2] = 255;
            out[3] = from[x];
        }
    }
}

Rect GlyphAtlas::UvRect(const Rect& place) const {
    // Rows count from the top but v from the bottom, so the lower edge is flipped: y 10 and height
    // 20 in a 256 square give v = 1 - 30/256, about 0.883. The result holds only for the current
    // size.
    const float size = float(m_size);
    return {place.x / size, 1 - place.YMax() / size, place.width / size, place.height / size};
}

}  // namespace Engine
