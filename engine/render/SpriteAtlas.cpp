/*
 * Packs images into one square texture and makes a sprite for each. Pack first checks the images
 * and finds a size that holds them, working with widths and heights only. The packed positions are
 * then used twice: by a callback that copies the pixels later, and at once for the sprite
 * rectangles. Both must apply the same padding offset, or sprites would show the wrong part of the
 * atlas.
 */
#include "engine/render/SpriteAtlas.h"

#include <cstring>
#include <stdexcept>

#include <stb_rect_pack.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// True only if all rectangles fit. One node per pixel of width is what stb_rect_pack needs to
// place rectangles at full precision. Widths and heights are left as they are, so the same list
// can be tried again at a larger size.
bool TryPack(std::vector<stbrp_rect>& rects, int size) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(size));
    stbrp_context context;
    stbrp_init_target(&context, size, size, nodes.data(), int(nodes.size()));
    for (stbrp_rect& r : rects) r.was_packed = 0;
    return stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Pack(std::string name, const std::vector<Entry>& entries,
                                               int padding, int maxSize) {
    std::vector<stbrp_rect> rects(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Texture* image = entries[i].image.get();
        if (!image || image->Format() != TextureFormat::RGBA8 || image->IsRenderTarget())
            throw std::invalid_argument("atlas '" + name + "': image of '" + entries[i].name +
                                        "' is missing or not RGBA8");
        // The id leads from a rectangle back to its entry, so the later loops do not depend on the
        // order the packer leaves.
        rects[i].id = int(i);
        // Padding counts on both sides: a 60 pixel wide image with padding 2 takes up 64.
        rects[i].w = image->Width() + 2 * padding;
        rects[i].h = image->Height() + 2 * padding;
    }
    int size = 32;
    while (!TryPack(rects, size)) {
        if (size >= maxSize)
            throw std::invalid_argument("atlas '" + name + "': the images do not fit in " +
                                        std::to_string(maxSize) + " pixels square");
        size *= 2;
    }

    // The pictures are copied in when the atlas's pixels are first needed, so that runs that
    // draw nothing decode none of them.
    struct Placed {
        // Keeps the source image alive until its pixels are copied, which may be long after the
        // caller has let go of it.
        std::shared_ptr<Texture> image;
        int x0, y0;  // rows from the top
    };
    std::vector<Placed> placed;
    for (const stbrp_rect& r : rects)
        placed.push_back({entries[size_t(r.id)].image, r.x + padding, r.y + padding});
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas(name));
    // The callback can run after Pack has returned, so it owns its list and captures nothing by
    // reference.
    atlas->m_texture = std::make_shared<Texture>(
        name, size, size, TextureFormat::RGBA8, [placed = std::move(placed), size] {
            // Filled with zeros, so the padding and unused areas are transparent.
            std::vector<uint8_t> out(size_t(size) * size * 4, 0);
            for (const Placed& p : placed) {
                const Texture& image = *p.image;
                // Copied row by row because atlas rows are longer than image rows. In a 64 pixel
                // atlas, the first row of an image at x0 = 2, y0 = 2 starts at byte (2 * 64 + 2) *
                // 4 = 520.
                for (int row = 0; row < image.Height(); ++row)
                    std::memcpy(&out[(size_t(p.y0 + row) * size + p.x0) * 4],
                                image.Pixels().data() + size_t(row) * image.Width() * 4,
                                size_t(image.Width()) * 4);
            }
            return out;
        });
    for (const stbrp_rect& r : rects) {
        const Entry& e = entries[size_t(r.id)];
        const Texture& image = *e.image;
        // The rectangle leaves the padding out. In a 64 pixel atlas, an image 20 pixels high at y0
        // = 2 gets the y coordinate 64 - 2 - 20 = 42.
        const int x0 = r.x + padding, y0 = r.y + padding;  // rows from the top
        // Sprite rects count from the bottom edge.
        Rect rect{float(x0), float(size - y0 - image.Height()), float(image.Width()),
                  float(image.Height())};
        auto sprite =
            std::make_shared<Sprite>(e.name, atlas->m_texture, rect, e.pivot, e.pixelsPerUnit);
        sprite->SetBorder(e.border);
        atlas->m_sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// A linear search in which the first match wins; Pack itself does not reject repeated names.
std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    for (const auto& sprite : m_sprites)
        if (sprite->Name() == spriteName) return sprite;
    return nullptr;
}

}  // namespace Engine
