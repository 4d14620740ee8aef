/*
 * Checks that ShownParts returns the areas of a sprite where texels show, widened by the ring of
 * one texel that filtering can reach. Each case paints texels into an 8 × 8 texture, asks for the
 * parts inside a rect and compares them with the expected rects. Texels count rows from the top
 * and rects from the bottom, so texel row y is rect row 7 - y.
 */
#include "engine/render/ShownParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using Engine::Rect;

struct Case {
    const char* what;
    Engine::WrapMode wrap;
    std::vector<std::pair<int, int>> seen;  // texels not transparent: x, y from the top
    Rect rect;                              // the sprite's, from the bottom-left corner
    std::vector<Rect> parts;
};

// An 8 × 8 texture with a few texels that show.
TEST(ShownParts, EveryPixelAFilterTakesFromAShownTexelAndNoOther) {
    // Texel (3, 4) lies in row 3 from the bottom; with its ring it spans 2 to 4 both ways, hence
    // {2, 2, 3, 3}. When the texture repeats, the ring of a corner texel wraps to column 7 and row
    // 7, which gives four parts.
    const std::vector<Case> cases = {
        {"nothing shows", Engine::WrapMode::Clamp, {}, {0, 0, 8, 8}, {}},
        {"one texel and the ring round it",
         Engine::WrapMode::Clamp,
         {{3, 4}},  // row 3 from the bottom
         {0, 0, 8, 8},
         {{2, 2, 3, 3}}},
        {"at the edge of a clamped texture only what is inside",
         Engine::WrapMode::Clamp,
         {{0, 7}},
         {0, 0, 8, 8},
         {{0, 0, 2, 2}}},
        {"at the edge of a repeating texture the other edge too",
         Engine::WrapMode::Repeat,
         {{0, 7}},
         {0, 0, 8, 8},
         {{0, 0, 2, 2}, {7, 0, 1, 2}, {0, 7, 2, 1}, {7, 7, 1, 1}}},
        {"a texel just outside a sprite's rect reaches into it",
         Engine::WrapMode::Clamp,
         {{4, 4}},  // x 4, row 3 from the bottom
         {0, 0, 4, 8},
         {{3, 2, 1, 3}}},
        {"a line across is one strip",
         Engine::WrapMode::Clamp,
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}},
         {0, 0, 8, 8},
         {{0, 2, 8, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Texture texture("t", 8, 8);
        texture.SetWrap(c.wrap);
        // A faint alpha is enough: a texel counts as shown unless it is transparent.
        for (const auto& [x, y] : c.seen) texture.SetPixel(x, y, {1, 1, 1, 0.1f});
        std::vector<Rect> parts = Engine::ShownParts(texture, c.rect);
        // The parts may come in any order, so both lists are sorted by y and then x before they
        // are compared.
        const auto order = [](const Rect& a, const Rect& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        };
        std::sort(parts.begin(), parts.end(), order);
        std::vector<Rect> expected = c.parts;
        std::sort(expected.begin(), expected.end(), order);
        EXPECT_EQ(parts, expected);
    }
}

}  // namespace
