/*
 * Checks what sprite renderers and cameras would draw, using a graphics device that records its
 * commands. Some tests submit one renderer to a RenderQueue of their own and read the items and
 * vertices from it. Others run a frame with Step, or call Render on a camera, and then look at the
 * queue the pipeline keeps for that camera, at the recorded clears or at the number of draw calls.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/Sprite.h"

namespace {

using Engine::Vector2;
using Kind = Engine::RecordingGraphicsDevice::Kind;

// The tolerance absorbs the rounding of rotation: the cosine of 90 degrees does not come out as
// exactly 0 in floating point.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}

TEST_F(RenderTest, SpriteQuadFollowsPivotRotationScaleAndFlip) {
    auto texture = std::make_shared<Engine::Texture>("t", 200, 100);
    auto& r = MakeSprite("S", {1, 2, 0});
    // Bottom-left pivot, 100 px per unit: a 2 × 1 quad from the object's origin.
    r.m_sprite = std::make_shared<Engine::Sprite>("s", texture, Engine::Rect{0, 0, 200, 100},
                                                  Vector2{0, 0}, 100);
    r.transform().SetLocalRotation(90);
    r.transform().SetLocalScale({2, 2, 1});
    Vector2 c[4];
    // Corners run round the quad from the bottom left. For c[1], (2, 0) is scaled to (4, 0),
    // turned to (0, 4) and moved by (1, 2) to (1, 6); c[2] goes from (2, 1) over (4, 2) and (-2,
    // 4) to (-1, 6).
    r.WorldCorners(c);
    ExpectNear(c[0], {1, 2});
    ExpectNear(c[1], {1, 6});  // x axis turned onto y, doubled
    ExpectNear(c[2], {-1, 6});
    // Flipping mirrors about the pivot, so the corner at (2, 0) becomes (-2, 0) and ends at (1, 2
    // - 4) = (1, -2).
    r.m_flipX = true;
    r.WorldCorners(c);
    ExpectNear(c[1], {1, -2});
}

TEST_F(RenderTest, SpriteSubmitsItsColourTextureAndUvRect) {
    auto texture = std::make_shared<Engine::Texture>("t", 64, 32);
    auto& r = MakeSprite("S", {0, 0, 0});
    r.m_sprite = std::make_shared<Engine::Sprite>("s", texture, Engine::Rect{16, 8, 32, 16});
    r.m_color = {1, 0, 0, 0.5f};
    Engine::RenderQueue q;
    r.Submit(q, nullptr);
    q.Finish();
    ASSERT_EQ(q.Items().size(), 1u);
    EXPECT_EQ(q.Items()[0].settings.texture, texture.get());
    auto v = q.VerticesOf(q.Items()[0]);
    EXPECT_EQ(v[0].color, (Engine::Color{1, 0, 0, 0.5f}));
    // Pixel 16 of 64 and pixel 8 of 32 are both a quarter; the far corner, 48 of 64 and 24 of 32,
    // is at three quarters.
    ExpectNear(v[0].uv, {0.25f, 0.25f});  // bottom-left of the rect
    ExpectNear(v[2].uv, {0.75f, 0.75f});
}

TEST_F(RenderTest, ATiledSpriteRepeatsAroundThePivotTileCutAtTheEdges) {
    auto texture = std::make_shared<Engine::Texture>("t", 100, 100);
    texture->Fill(Engine::Color::White());  // shows everywhere
    auto& r = MakeSprite("Grid", {0, 0, 0});
    r.m_sprite = std::make_shared<Engine::Sprite>("s", texture, Engine::Rect{0, 0, 100, 100});
    r.m_drawMode = Engine::SpriteRenderer::DrawMode::Tiled;
    r.m_size = {2.5f, 1};  // one whole tile in the middle, three quarters of one each side
    // The scale applies to the tiled size as well: 2.5 units become 5 in the world, from -2.5 to
    // 2.5, and one tile becomes 2 wide.
    r.transform().SetLocalScale({2, 2, 1});
    Engine::RenderQueue q;
    r.Submit(q, nullptr);
    q.Finish();
    ASSERT_EQ(q.Items().size(), 3u);
    // The tiles differ only in their vertices, so they fit into one batch.
    EXPECT_EQ(q.Batches().size(), 1u);
    std::vector<std::pair<Vector2, Vector2>> spans;  // x and u from the left to the right edge
    for (const Engine::DrawItem& item : q.Items()) {
        const auto v = q.VerticesOf(item);
        spans.push_back({{v[0].position.x, v[2].position.x}, {v[0].uv.x, v[2].uv.x}});
        ExpectNear({v[0].position.y, v[2].position.y}, {-1, 1});
        ExpectNear({v[0].uv.y, v[2].uv.y}, {0, 1});
    }
    // Sorted from left to right so that the checks do not depend on the order in which tiles are
    // submitted.
    std::sort(spans.begin(), spans.end(),
              [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    // The left tile keeps 1.5 of its 2 units, three quarters, and is cut at its outer edge, so u
    // runs from 0.25 to 1. The right one mirrors this with 0 to 0.75.
    ExpectNear(spans[0].first, {-2.5f, -1});
    ExpectNear(spans[0].second, {0.25f, 1});
    ExpectNear(spans[1].first, {-1, 1});  // where the sprite drawn once would be
    ExpectNear(spans[1].second, {0, 1});
    ExpectNear(spans[2].first, {1, 2.5f});
    ExpectNear(spans[2].second, {0, 0.75f});
    // The corners enclose the whole tiled area, not one tile.
    Vector2 c[4];
    r.WorldCorners(c);
    ExpectNear(c[0], {-2.5f, -1});
    ExpectNear(c[2], {2.5f, 1});
}

// A tile of faint lines draws only the strips where they show, as far as filtering reaches,
// in the same places with the same texture coordinates as the whole tile would.
TEST_F(RenderTest, ATiledSpriteDrawsOnlyWhereItsPictureShows) {
    auto texture = std::make_shared<Engine::Texture>("t", 100, 100);
    texture->SetWrap(Engine::WrapMode::Repeat);
    for (int i = 0; i < 100; ++i) texture->SetPixel(i, 49, {1, 1, 1, 0.2f});  // a line across
    auto& r = MakeSprite("Grid", {0, 0, 0});
    r.m_sprite = std::make_shared<Engine::Sprite>("s", texture, Engine::Rect{0, 0, 100, 100});
    r.m_drawMode = Engine::SpriteRenderer::DrawMode::Tiled;
    r.m_size = {3, 1};  // three whole tiles side by side
    Engine::RenderQueue q;
    r.Submit(q, nullptr);
    q.Finish();
    // One strip per tile; the empty rows above and below the line add no items.
    ASSERT_EQ(q.Items().size(), 3u);
    for (const Engine::DrawItem& item : q.Items()) {
        const auto v = q.VerticesOf(item);
        // Texel rows 49 to 51 from the bottom (the line is row 50 from it; top row 49).
        ExpectNear({v[0].uv.y, v[2].uv.y}, {0.49f, 0.52f});
        // The pivot is in the middle of a tile 1 unit high, so y is v - 0.5: 0.49 gives -0.01 and
        // 0.52 gives 0.02.
        ExpectNear({v[0].position.y, v[2].position.y}, {-0.01f, 0.02f});
        ExpectNear({v[0].uv.x, v[2].uv.x}, {0, 1});
    }
}

TEST_F(RenderTest, ATiledSizeFromAFileNeverAsksForMoreTilesThanCanBeDrawn) {
    auto texture = std::make_shared<Engine::Texture>("t", 100, 100);
    texture->Fill(Engine::Color::White());
    auto& r = MakeSprite("Grid", {0, 0, 0});
    r.m_sprite = std::make_shared<Engine::Sprite>("s", texture, Engine::Rect{0, 0, 100, 100});
    r.m_drawMode = Engine::SpriteRenderer::DrawMode::Tiled;
    // One more than the limit per side, because tiles are laid out around a centred one: a width
    // of 2 tiles touches 3 of them, a half, a whole and a half.
    const float most = (Engine::SpriteRenderer::kMaxTilesPerSide + 1) *
                       (Engine::SpriteRenderer::kMaxTilesPerSide + 1);
    // Huge, infinite, negative and zero sizes, and NaN, for which each ordered comparison is
    // false, so a plain "greater than the limit" test would let it through. Without a bound Submit
    // might not even return for the first two.
    for (Vector2 size : {Vector2{1e30f, 1e30f}, Vector2{INFINITY, 3}, Vector2{NAN, 2},
                         Vector2{-4, 2}, Vector2{0, 0}}) {
        r.m_size = size;
        Engine::RenderQueue q;
        r.Submit(q, nullptr);
        EXPECT_LE(float(q.Items().size()), most) << size.x << " x " << size.y;
    }
}

TEST_F(RenderTest, CamerasDrawOnlyTheLayersOfTheirMaskInDepthOrder) {
    Engine::Camera& back = MakeCamera("Back");
    Engine::Camera& front = MakeCamera("Front");
    // The camera with the lower depth draws first, so `back` with 0 comes before `front` with 1.
    front.m_depth = 1;
    back.m_depth = 0;
    front.m_cullingMask = Engine::LayerMask::Of({5});
    front.m_clearFlags = Engine::CameraClearFlags::Depth;
    auto& onDefault = MakeSprite("OnDefault", {0, 0, 0});
    auto& onFive = MakeSprite("OnFive", {0, 0, 0});
    onFive.gameObject().SetLayer(5);
    Step();
    const Engine::RenderQueue* backQueue = pipeline.QueueOf(back);
    const Engine::RenderQueue* frontQueue = pipeline.QueueOf(front);
    ASSERT_TRUE(backQueue && frontQueue);
    // Nothing narrows the mask of `back`, so it sees both sprites; `front` sees just the one on
    // layer 5.
    EXPECT_EQ(backQueue->Items().size(), 2u);
    ASSERT_EQ(frontQueue->Items().size(), 1u);
    // An item carries the id of the component that submitted it, which tells here which sprite was
    // drawn.
    EXPECT_EQ(frontQueue->Items()[0].settings.source, onFive.Id());
    (void)onDefault;
    // Back clears to its colour first, which covers the whole screen; front clears depth only,
    // after it.
    auto clears = device.CommandsOf(Kind::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_TRUE(clears[0].clearColor);
    EXPECT_FALSE(clears[1].clearColor);
}

// The screen starts each frame black, cleared once: by a camera that clears it to its colour,
// or else by the frame.
TEST_F(RenderTest, TheScreenIsClearedOnceAFrame) {
    struct Case {
        const char* name;
        std::optional<Engine::CameraClearFlags> camera;  // none: no camera
        std::vector<Engine::Color> clearedColours;       // colour clears, in order
        int clears;
    };
    const Engine::Color blue{0, 0, 1, 1};
    // `clears` counts depth clears too. With a camera that clears depth only, the frame clears to
    // black and the camera then clears depth: two clears, one of them of colour.
    const Case cases[] = {
        {"a camera clearing to its colour", Engine::CameraClearFlags::SolidColor, {blue}, 1},
        {"a camera clearing depth only", Engine::CameraClearFlags::Depth, {Engine::Color::Black()}, 2},
        {"no camera", std::nullopt, {Engine::Color::Black()}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Camera* camera = c.camera ? &MakeCamera() : nullptr;
        if (camera) {
            camera->m_clearFlags = *c.camera;
            camera->m_backgroundColor = blue;
        }
        // Drops the commands recorded for the previous case, which would otherwise be counted
        // again.
        device.ClearCommands();
        Step();
        const auto clears = device.CommandsOf(Kind::Clear);
        EXPECT_EQ(size_t(c.clears), clears.size());
        std::vector<Engine::Color> colours;
        for (const auto& clear : clears)
            if (clear.clearColor) colours.push_back(clear.color);
        EXPECT_EQ(c.clearedColours, colours);
        // The camera has to be gone before the next case begins, above all for the one that
        // expects none.
        if (camera) runtime.DestroyImmediate(camera->gameObject());
    }
}

TEST_F(RenderTest, DisabledCamerasAndRenderersDrawNothingUntilAsked) {
    Engine::Camera& camera = MakeCamera();
    auto& sprite = MakeSprite("S", {0, 0, 0});
    // A disabled camera is skipped by the frame and gets no queue, but calling Render on it draws
    // all the same.
    camera.SetEnabled(false);
    Step();
    EXPECT_EQ(pipeline.QueueOf(camera), nullptr);
    camera.Render();
    ASSERT_NE(pipeline.QueueOf(camera), nullptr);
    EXPECT_EQ(pipeline.QueueOf(camera)->Items().size(), 1u);
    // A disabled renderer stays out even when the camera is asked directly. The second Render also
    // replaces the queue of the first, so its item is gone.
    sprite.SetEnabled(false);
    camera.Render();
    EXPECT_TRUE(pipeline.QueueOf(camera)->Items().empty());
}

TEST_F(RenderTest, SpritesOfOneTextureShareADrawCall) {
    MakeCamera();
    auto other = std::make_shared<Engine::Texture>("other", 2, 2);
    for (int i = 0; i < 10; ++i) MakeSprite("A", {float(i), 0, 0});
    // The higher sorting order puts this sprite after the ten others, so it cannot split their
    // run: one draw call for them and one for it.
    MakeSprite("B", {0, 0, 0}, other).m_sortingOrder = 1;
    Step();
    EXPECT_EQ(pipeline.DrawCallsLastFrame(), 2);
}

TEST_F(RenderTest, AnimatedColourChannelsReachTheSprite) {
    auto& r = MakeSprite("S", {0, 0, 0});
    // The result says whether the renderer has such a property. Fill means nothing to it and is
    // refused; red and blue keep their 1.
    EXPECT_TRUE(r.SetAnimatedValue(Engine::AnimatedProperty::ColorG, 0.25f));
    EXPECT_TRUE(r.SetAnimatedValue(Engine::AnimatedProperty::Alpha, 0.5f));
    EXPECT_FALSE(r.SetAnimatedValue(Engine::AnimatedProperty::Fill, 0.5f));
    EXPECT_EQ(r.m_color, (Engine::Color{1, 0.25f, 1, 0.5f}));
}

}  // namespace

TEST_F(RenderTest, TheMainCameraIsTheEnabledOneOfAnActiveObjectWithTheLowestDepth) {
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    Engine::Camera& far = MakeCamera("Far");
    Engine::Camera& near = MakeCamera("Near");
    far.m_depth = 1;
    near.m_depth = -1;
    EXPECT_EQ(Engine::Camera::Main(), &near);
    // A disabled camera and an inactive object are two separate grounds for being passed over, so
    // the first is undone before the second is tried.
    near.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(), &far);
    near.SetEnabled(true);
    near.gameObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(), &far);
    near.gameObject().SetActive(true);
    EXPECT_EQ(Engine::Camera::Main(), &near);
    // Takes effect at once, so Main must already have let go of the camera. The reference `near`
    // may not be used after this.
    runtime.DestroyImmediate(near.gameObject());
    EXPECT_EQ(Engine::Camera::Main(), &far);
    // Unlike the immediate call above, this one is given a step before the result is checked.
    runtime.Destroy(far.gameObject());
    Step();
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
}
