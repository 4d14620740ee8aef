#include "engine/ui/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::DistanceField;
using Engine::GlyphBitmap;

namespace {

/// A disk of `radius` fine pixels, in the middle of a picture placed at (`left`, `top`) around
/// the pen; coverage is exact per pixel (anti-aliased by sampling).
GlyphBitmap Disk(float radius, int size, int left, int top) {
    GlyphBitmap disk{size, size, left, top, std::vector<uint8_t>(size_t(size * size))};
    const float centre = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    hits += std::hypot(float(x) + (float(i) + 0.5f) / 4 - centre,
                                       float(y) + (float(j) + 0.5f) / 4 - centre) < radius;
            disk.pixels[size_t(y * size + x)] = uint8_t(hits * 255 / 16);
        }
    return disk;
}

}  // namespace

TEST(DistanceFieldTest, ValuesFollowTheTrueDistanceToTheOutline) {
    constexpr int kFactor = 4, kSpread = 6;
    struct Case {
        int left, top;  // fine pixels; not multiples of the factor on purpose
    };
    for (const Case& c : {Case{0, 96}, Case{3, 50}, Case{-7, -2}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.left << "," << c.top);
        const float radius = 30;
        const GlyphBitmap fine = Disk(radius, 96, c.left, c.top);
        const GlyphBitmap field = DistanceField::FromCoverage(fine, kFactor, kSpread);

        // The field holds the disk and the spread around it.
        EXPECT_LE(field.left * kFactor, c.left - kSpread * kFactor);
        EXPECT_GE(field.top * kFactor, c.top + kSpread * kFactor);
        EXPECT_GE((field.left + field.width) * kFactor, c.left + 96 + kSpread * kFactor);
        EXPECT_LE((field.top - field.height) * kFactor, c.top - 96 - kSpread * kFactor);
        ASSERT_EQ(field.pixels.size(), size_t(field.width * field.height));

        // Every pixel's value against the distance of its centre from the circle.
        const float cx = float(c.left) + 48, cy = float(c.top) - 48;  // y up
        int worst = 0;
        for (int y = 0; y < field.height; ++y)
            for (int x = 0; x < field.width; ++x) {
                const float px = (float(field.left + x) + 0.5f) * kFactor;
                const float py = (float(field.top - y) - 0.5f) * kFactor;
                const float outside = std::hypot(px - cx, py - cy) - radius;
                const float expected =
                    std::clamp(128 - outside * 128 / float(kSpread * kFactor), 0.0f, 255.0f);
                const int value = field.pixels[size_t(y * field.width + x)];
                worst = std::max(worst, int(std::lround(std::abs(float(value) - expected))));
            }
        // Half a fine pixel of error is 128 / 48 levels; allow a little more.
        EXPECT_LE(worst, 4);
    }
}

TEST(DistanceFieldTest, EmptyPicturesGiveNothingAndBlankOnesAreAllOutside) {
    EXPECT_TRUE(DistanceField::FromCoverage({}, 4, 8).pixels.empty());
    const GlyphBitmap blank{8, 8, 0, 8, std::vector<uint8_t>(64, 0)};
    const GlyphBitmap field = DistanceField::FromCoverage(blank, 4, 2);
    EXPECT_EQ(field.width, 2 + 2 * 2);
    for (uint8_t v : field.pixels) EXPECT_EQ(v, 0);
}
