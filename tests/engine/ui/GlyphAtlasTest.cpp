/*
 * Checks that an atlas packs keyed pictures into one square texture that grows, without losing or
 * mixing them. Pictures whose pixels are computed from their key go in through Add; Holds then
 * looks the key up and compares the texture's bytes with a freshly computed copy, so a test only
 * has to remember keys and sizes. The tests cover growth, repeated keys, refused pictures, and the
 * texture coordinates of an RGBA atlas.
 */
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::GlyphAtlas;
using Engine::Rect;
using Engine::TextureFormat;

namespace {

/// A picture whose every pixel tells which picture and which pixel it is.
std::vector<uint8_t> Pattern(int key, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width * height));
    // Values run from 1 to 250 and are never 0, so zeroed pixels cannot pass for a picture. Key 7
    // starts at 1 + 217 % 250 = 218, key 99 at 1 + 3069 % 250 = 70.
    for (int i = 0; i < width * height; ++i) pixels[size_t(i)] = uint8_t(1 + (key * 31 + i) % 250);
    return pixels;
}

/// Whether the atlas holds the picture of `key` at its place, pixel for pixel.
testing::AssertionResult Holds(const GlyphAtlas& atlas, int key, int width, int height) {
    const Rect* place = atlas.Find(uint32_t(key));
    if (!place) return testing::AssertionFailure() << "no place for " << key;
    const std::vector<uint8_t> expected = Pattern(key, width, height);
    const auto& pixels = atlas.GetTexture()->Pixels();
    const int bytes = Engine::Texture::BytesPerPixel(atlas.GetTexture()->Format());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The atlas size is the row length, so the index holds only for the size the texture
            // has now.
            const size_t at = size_t((int(place->y) + y) * atlas.Size() + int(place->x) + x);
            // The last byte of a pixel carries the picture's value: the only byte in R8, the alpha
            // in RGBA8.
            const uint8_t value = pixels[at * size_t(bytes) + size_t(bytes - 1)];
            if (value != expected[size_t(y * width + x)])
                return testing::AssertionFailure()
                       << "picture " << key << " differs at " << x << "," << y;
        }
    return testing::AssertionSuccess();
}

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

}  // namespace

TEST(GlyphAtlasTest, GrowsKeepingEveryPictureAndTheTextureObject) {
    GlyphAtlas atlas("test", TextureFormat::R8, 64, 1024, 1);
    const auto texture = atlas.GetTexture();
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes;
    for (int key = 0; key < 120; ++key) {
        // Even at the smallest size, 10 x 12, 120 pictures need 14400 pixels against the 4096 of a
        // 64 x 64 atlas, so it has to grow.
        const Size s{10 + key % 17, 12 + (key * 7) % 23};
        sizes.push_back(s);
        ASSERT_NE(atlas.Add(uint32_t(key), s.w, s.h, Pattern(key, s.w, s.h)), nullptr) << key;
    }
    EXPECT_GT(atlas.Size(), 64);
    EXPECT_EQ(atlas.GetTexture(), texture);
    EXPECT_EQ(texture->Width(), atlas.Size());
    EXPECT_EQ(atlas.Count(), 120u);
    for (int key = 0; key < 120; ++key) {
        ASSERT_TRUE(Holds(atlas, key, sizes[size_t(key)].w, sizes[size_t(key)].h));
        // Padding: no two pictures touch.
        Rect a = *atlas.Find(uint32_t(key));
        // Widened by a pixel on each side: a neighbour one pixel away now just shares an edge and
        // passes, while one touching the picture overlaps.
        a = {a.x - 1, a.y - 1, a.width + 2, a.height + 2};
        for (int other = 0; other < key; ++other)
            ASSERT_FALSE(Overlap(a, *atlas.Find(uint32_t(other)))) << key << " and " << other;
    }
}

TEST(GlyphAtlasTest, KnownKeysKeepTheirPictureAndFullAtlasesRefuse) {
    GlyphAtlas atlas("test", TextureFormat::R8, 32, 64, 1);
    const Rect first = *atlas.Add(7, 20, 20, Pattern(7, 20, 20));
    // A known key gives back its first place and ignores the new size and pixels.
    EXPECT_EQ(*atlas.Add(7, 5, 5, Pattern(99, 5, 5)), first);
    EXPECT_TRUE(Holds(atlas, 7, 20, 20));

    EXPECT_EQ(atlas.Add(8, 70, 10, Pattern(8, 70, 10)), nullptr);  // wider than the largest size
    EXPECT_EQ(atlas.Add(9, 0, 10, {}), nullptr);
    EXPECT_EQ(atlas.Add(10, 4, 4, std::vector<uint8_t>(3)), nullptr);  // too few pixels
    EXPECT_EQ(atlas.Find(8), nullptr);
    EXPECT_TRUE(Holds(atlas, 7, 20, 20));
}

TEST(GlyphAtlasTest, CoverageAtlasesStoreWhiteWithAlphaAndUvsRunUp) {
    GlyphAtlas atlas("coverage", TextureFormat::RGBA8, 64, 64, 0);
    const Rect place = *atlas.Add(1, 8, 4, Pattern(1, 8, 4));
    EXPECT_TRUE(Holds(atlas, 1, 8, 4));
    const Engine::Color c = atlas.GetTexture()->GetPixel(int(place.x), int(place.y));
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 1);
    EXPECT_EQ(c.b, 1);

    // The top row of a picture `place.y` rows from the top sits at v = 1 - y / size.
    const Rect uv = atlas.UvRect(place);
    EXPECT_FLOAT_EQ(uv.YMax(), 1 - place.y / 64);
    EXPECT_FLOAT_EQ(uv.y, 1 - place.YMax() / 64);
    EXPECT_FLOAT_EQ(uv.x, place.x / 64);
    EXPECT_FLOAT_EQ(uv.width, 8.0f / 64);
}
