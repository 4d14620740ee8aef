/*
 * Draws texts on a canvas into a render queue and checks the submitted quads, texture coordinates,
 * colours and materials. MakeText places a text on the fixture's canvas, tests change its public
 * fields directly, and the next Draw picks the changes up. Draw submits the whole canvas but reads
 * back the items of one graphic, so other texts on it don't disturb the result. Expected glyph
 * boxes come from the current font cache, the same source the texts use by default.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"

using Engine::Color;
using Engine::Rect;
using Engine::SdfFontAsset;
using Engine::SdfText;
using Engine::Text;
using Engine::Vertex;

namespace {

/// What one graphic submitted in a frame: its draw settings and one rectangle per quad.
struct Drawn {
    // If a graphic submits several items, the last one's material and texture remain here. Both
    // stay null when it submits none; a null material can also mean the default one.
    const Engine::Material* material = nullptr;
    const Engine::Texture* texture = nullptr;
    // The three vectors run in parallel: index i is the same quad in each.
    std::vector<Rect> quads;  // screen pixels
    std::vector<Rect> uvs;
    std::vector<Color> colors;
};

}  // namespace

class TextTest : public UiTest {
protected:
    // The resource root is global and outlives the fixture, so the destructor resets it for the
    // tests that follow.
    TextTest() : canvas(MakeCanvas()) { Engine::Resources::SetRoot(TARVO_ASSETS_DIR); }
    ~TextTest() override { Engine::Resources::SetRoot({}); }

    /// A text over the given rectangle of screen pixels (canvas units at this screen size).
    template <class T>
    T& MakeText(const std::string& name, Rect pixels, const std::string& text) {
        // With both anchors at {0, 0} the rectangle's corners serve as offsets: {100, 1000, 400,
        // 100} spans (100, 1000) to (500, 1100).
        auto& rect =
            MakeElement(name, canvas.gameObject(), {0, 0}, {0, 0}, pixels.Min(), pixels.Max());
        T& t = rect.gameObject().template AddComponent<T>();
        t.m_text = text;
        return t;
    }

    /// Draws the canvas into a fresh queue and reads back what `graphic` submitted.
    Drawn Draw(const Engine::Graphic& graphic) {
        Engine::RenderQueue queue;
        canvas.Submit(queue, nullptr);
        queue.Finish();
        Drawn drawn;
        for (const Engine::DrawItem* item : queue.ItemsFrom(graphic.Id())) {
            drawn.material = item->settings.material;
            drawn.texture = item->settings.texture;
            const std::vector<Vertex> v = queue.VerticesOf(*item);
            // Six indices per quad: corners 0, 1, 2 are bottom-left, top-left, top-right.
            for (size_t i = 0; i + 5 < v.size(); i += 6) {
                // Corners 0 and 2 are opposite, so their difference is the size: (10, 20) and (40,
                // 60) give {10, 20, 30, 40}.
                drawn.quads.push_back({v[i].position.x, v[i].position.y,
                                       v[i + 2].position.x - v[i].position.x,
                                       v[i + 2].position.y - v[i].position.y});
                drawn.uvs.push_back(
                    {v[i].uv.x, v[i].uv.y, v[i + 2].uv.x - v[i].uv.x, v[i + 2].uv.y - v[i].uv.y});
                // The first corner's colour stands for the whole quad.
                drawn.colors.push_back(v[i].color);
            }
        }
        return drawn;
    }

    Engine::Canvas& canvas;
};

TEST_F(TextTest, SdfTextDrawsOneTintedQuadPerVisibleGlyphWithTheFontsMaterial) {
    auto& score = MakeText<SdfText>("Score", {100, 1000, 400, 100}, "57 %");
    score.m_fontSize = 48;
    score.m_color = {1, 0.5f, 0, 1};
    score.gameObject().AddComponent<Engine::CanvasGroup>().m_alpha = 0.5f;

    const Drawn drawn = Draw(score);
    SdfFontAsset& font = *Engine::FontCache::Current().DefaultSdfFont();
    ASSERT_EQ(drawn.quads.size(), 3u);  // the blank draws nothing
    EXPECT_EQ(drawn.material, font.SharedMaterial().get());
    EXPECT_EQ(drawn.texture, font.AtlasTexture().get());
    EXPECT_EQ(drawn.texture->Format(), Engine::TextureFormat::R8);
    // The group's 0.5 multiplies the text's alpha of 1 and leaves red, green and blue alone.
    for (const Color& c : drawn.colors) EXPECT_EQ(c, Color(1, 0.5f, 0, 0.5f));
    // Left to right, inside the box's upper part (upper-left alignment).
    EXPECT_LT(drawn.quads[0].x, drawn.quads[1].x);
    EXPECT_LT(drawn.quads[1].x, drawn.quads[2].x);
    // Sampled at 48 per em; the quad leaves out the part of the spread the shader keeps blank
    // (the next test).
    const Engine::Glyph five = font.Glyphs().Get(U'5');
    // At size 48 an atlas pixel is one screen pixel, so the kept margin is 1 for the screen pixel
    // plus 1 for the texel; the other spread - 2 pixels are cut from each side.
    const float cut = float(SdfFontAsset::kSpread) - 2;
    EXPECT_NEAR(drawn.quads[0].x, 100 + five.box.x + cut, 1e-3f);
    EXPECT_NEAR(drawn.quads[0].width, five.box.width - 2 * cut, 1e-3f);
    EXPECT_GT(drawn.quads[0].YMax(), 1050);
    EXPECT_LE(drawn.quads[0].YMax(), 1100);

    // A distance-field glyph scales with the size; colour changes show without a new layout.
    score.m_fontSize = 96;
    score.m_color = Color::White();
    const Drawn bigger = Draw(score);
    // At 96 an atlas pixel covers two screen pixels, so one screen pixel needs only half an atlas
    // pixel: 0.5 + 1 = 1.5 are kept. The remaining height then doubles, 96 / 48.
    const float cut96 = float(SdfFontAsset::kSpread) - 1.5f;
    EXPECT_NEAR(bigger.quads[0].height, 2 * (five.box.height - 2 * cut96), 1e-3f);
    EXPECT_EQ(bigger.colors[0], Color(1, 1, 1, 0.5f));
    // The cut is equal on opposite sides, so the centre of the texture rectangle stays while its
    // size changes with the margin.
    EXPECT_EQ(bigger.uvs[0].Center(), drawn.uvs[0].Center());
}

// A distance-field glyph's quad covers what the shader can draw of it: its letters, as far as
// their dilation, outline and glow reach, and a screen pixel and a texel more for the edge's
// smoothing and filtering; the texture coordinates follow. Another shader may draw anything.
TEST_F(TextTest, SdfQuadsCoverOnlyWhatTheShaderCanDraw) {
    auto& text = MakeText<SdfText>("Title", {100, 1000, 400, 100}, "5");
    text.m_fontSize = 24;  // an atlas pixel is half a screen pixel: 1 + 2 atlas pixels kept
    SdfFontAsset& font = *Engine::FontCache::Current().DefaultSdfFont();
    const Engine::Glyph five = font.Glyphs().Get(U'5');
    const float spread = float(SdfFontAsset::kSpread);
    // This is the text's own copy, so the looks set below don't reach other texts that use the
    // font.
    Engine::Material& material = text.FontMaterial();
    // The kept reach is a share of the spread: dilation, outline and active glow add up, and the 3
    // pixel margin comes on top. For "outlined and glowing" that is 0.25 + 0.25 = 0.5, leaving 0.5
    // * spread - 3 to cut. A negative dilation cuts no more than the plain look, and when the glow
    // takes the whole spread the cut stops at 0 instead of going negative.
    const struct {
        const char* look;
        float dilate, outline, glowOuter;
        bool glow;
        float cut;  // atlas pixels off each side
    } cases[] = {
        {"plain", 0, 0, 0.5f, false, spread - 3},
        {"thinner", -0.5f, 0, 0.5f, false, spread - 3},
        {"outlined", 0, 0.25f, 0.5f, false, 0.75f * spread - 3},
        {"outlined and glowing", 0, 0.25f, 0.25f, true, 0.5f * spread - 3},
        {"bolder", 0.5f, 0, 0.5f, false, 0.5f * spread - 3},
        {"glowing over the whole spread", 0, 0, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        // All rows share one material, so each sets every property and the keyword; otherwise a
        // look would carry over into the next row.
        material.SetFloat(SdfFontAsset::kFaceDilate, c.dilate);
        material.SetFloat(SdfFontAsset::kOutlineWidth, c.outline);
        material.SetFloat(SdfFontAsset::kGlowOuter, c.glowOuter);
        // The outer glow counts only while the keyword is on: the plain row has 0.5 too, yet gets
        // the full cut.
        if (c.glow)
            material.EnableKeyword(SdfFontAsset::kGlowKeyword);
        else
            material.DisableKeyword(SdfFontAsset::kGlowKeyword);
        const Drawn drawn = Draw(text);
        ASSERT_EQ(drawn.quads.size(), 1u);
        // Size 24 over the 48 pixels per em of the atlas.
        const float scale = 0.5f;
        EXPECT_NEAR(drawn.quads[0].width, (five.box.width - 2 * c.cut) * scale, 1e-3f);
        EXPECT_NEAR(drawn.quads[0].height, (five.box.height - 2 * c.cut) * scale, 1e-3f);
        EXPECT_NEAR(drawn.quads[0].x, 100 + (five.box.x + c.cut) * scale, 1e-3f);
        // Texture units per atlas pixel: a box 32 pixels wide that spans 0.125 gives 1/256.
        // Cutting position and texture by the same number of pixels keeps the glyph from being
        // stretched.
        const float texel = five.uv.width / five.box.width;
        EXPECT_NEAR(drawn.uvs[0].x, five.uv.x + c.cut * texel, 1e-6f);
        EXPECT_NEAR(drawn.uvs[0].width, five.uv.width - 2 * c.cut * texel, 1e-6f);
    }

    // A material with no shader counts as another shader, so the quad keeps the full glyph box and
    // its exact texture rectangle.
    text.m_material = std::make_shared<Engine::Material>(nullptr);
    const Drawn other = Draw(text);
    ASSERT_EQ(other.quads.size(), 1u);
    EXPECT_NEAR(other.quads[0].width, five.box.width * 0.5f, 1e-3f);
    EXPECT_EQ(other.uvs[0], five.uv);
}

TEST_F(TextTest, GlowOnTheSharedMaterialShowsOnEveryTextAndAnOwnMaterialOnOne) {
    auto& score = MakeText<SdfText>("Score", {0, 0, 400, 100}, "12%");
    auto& title = MakeText<SdfText>("Title", {0, 200, 400, 100}, "Level 3");
    const Color glow{0.2f, 0.4f, 1, 1};

    score.FontSharedMaterial()->EnableKeyword(SdfFontAsset::kGlowKeyword);
    score.FontSharedMaterial()->SetColor(SdfFontAsset::kGlowColor, glow);
    EXPECT_EQ(Draw(title).material, Draw(score).material);
    // Reads by literal name, so the test also fails if the constants stop matching these names.
    EXPECT_TRUE(Draw(title).material->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(Draw(title).material->GetColor("_GlowColor"), glow);

    // The title's own copy starts with the glow and takes changes alone.
    Engine::Material& own = title.FontMaterial();
    // A second call returns the same copy; a new one each time would lose earlier changes.
    EXPECT_EQ(&own, &title.FontMaterial());
    EXPECT_TRUE(own.IsKeywordEnabled("GLOW_ON"));
    own.DisableKeyword("GLOW_ON");
    title.SetOutline(0.25f, Color::Black());
    EXPECT_EQ(Draw(title).material, &own);
    EXPECT_FALSE(Draw(title).material->IsKeywordEnabled("GLOW_ON"));
    EXPECT_FLOAT_EQ(own.GetFloat(SdfFontAsset::kOutlineWidth), 0.25f);
    EXPECT_TRUE(Draw(score).material->IsKeywordEnabled("GLOW_ON"));
    EXPECT_FLOAT_EQ(Draw(score).material->GetFloat(SdfFontAsset::kOutlineWidth), 0);

    // A preset set by the designer is shared until the text asks for its own.
    auto preset = Engine::Material::CopyOf(own);
    score.m_material = preset;
    EXPECT_EQ(score.FontSharedMaterial(), preset.get());
    // Asking for an own material copies the preset, which stays as it was for others.
    EXPECT_NE(&score.FontMaterial(), preset.get());
}

TEST_F(TextTest, QuadsShowTheirGlyphsAfterTheAtlasGrowsInsideOneText) {
    // Glyphs this large fill the first atlas after a few letters.
    auto& text = MakeText<Text>("Big", {0, 0, 1080, 1900}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    text.m_fontSize = 150;
    const Drawn drawn = Draw(text);
    ASSERT_EQ(drawn.quads.size(), 26u);
    const Engine::Texture& atlas = *drawn.texture;
    // A width above 256 is the sign that the atlas grew; without growth the comparison below would
    // not cover the case.
    EXPECT_GT(atlas.Width(), 256);
    const auto font = Engine::FontCache::Current().DefaultFont();
    for (size_t i = 0; i < 26; ++i) {
        SCOPED_TRACE(std::string(1, char('A' + i)));
        // The reference bitmap is rendered at the pixel size the text uses, so it can be compared
        // pixel by pixel.
        const Engine::GlyphBitmap glyph = font->Render(char32_t('A' + i), text.PixelSizeFor(150),
                                                       Engine::GlyphRenderMode::Coverage);
        const Rect& uv = drawn.uvs[i];
        const int left = int(std::lround(uv.x * float(atlas.Width())));
        // Texture v runs upward while pixel rows count from the top, hence 1 - YMax: in an atlas
        // 512 high, a YMax of 0.75 is row 128.
        const int top = int(std::lround((1 - uv.YMax()) * float(atlas.Height())));
        ASSERT_EQ(int(std::lround(uv.width * float(atlas.Width()))), glyph.width);
        // Equal sizes are required before the loops, which index both images by the glyph's width
        // and height.
        ASSERT_EQ(int(std::lround(uv.height * float(atlas.Height()))), glyph.height);
        int differing = 0;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                differing += std::abs(atlas.GetPixel(left + x, top + y).a * 255 -
                                      float(glyph.pixels[size_t(y * glyph.width + x)])) > 1;
        // A difference of up to one step of 255 per pixel is let through as rounding. Letters
        // whose coordinates still fitted the smaller atlas would differ widely.
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(TextTest, PlainTextRendersAtItsSizeOnScreen) {
    auto& label = MakeText<Text>("Label", {100, 100, 600, 200}, "Restart");
    label.m_fontSize = 40;
    const Drawn full = Draw(label);
    EXPECT_EQ(full.material, nullptr);  // the default sprite material
    EXPECT_EQ(full.texture->Format(), Engine::TextureFormat::RGBA8);
    EXPECT_EQ(label.PixelSizeFor(40), 40);

    // Half the screen: the canvas scales by 0.5, glyphs are rendered at 20 pixels per em and
    // the text covers half the pixels.
    Engine::Screen::SetSize(540, 960);
    const Drawn half = Draw(label);
    EXPECT_EQ(label.PixelSizeFor(40), 20);
    // Glyphs rendered at another pixel size come from a different atlas texture.
    EXPECT_NE(half.texture, full.texture);
    ASSERT_EQ(half.quads.size(), full.quads.size());
    const float fullWidth = full.quads.back().XMax() - full.quads.front().x;
    const float halfWidth = half.quads.back().XMax() - half.quads.front().x;
    // Glyphs rendered at 20 pixels need not measure exactly half of those at 40, so two pixels of
    // slack are left.
    EXPECT_NEAR(halfWidth, fullWidth / 2, 2);
}

TEST_F(TextTest, AutoSizeFollowsTheTextAndTheBox) {
    auto& button = MakeText<Text>("Button", {0, 0, 300, 80}, "OK");
    button.m_autoSize = true;
    button.m_fontSizeMin = 10;
    button.m_fontSizeMax = 60;
    Draw(button);
    // The short text fits even at the largest size, so the maximum applies.
    EXPECT_FLOAT_EQ(button.ResolvedFontSize(), 60);

    button.m_text = "Watch a video to continue the level";
    const Drawn drawn = Draw(button);
    EXPECT_LT(button.ResolvedFontSize(), 60);
    // Strictly between the limits: the size was fitted to the box and not just clamped to the
    // minimum.
    EXPECT_GT(button.ResolvedFontSize(), 10);
    for (const Rect& q : drawn.quads) EXPECT_LE(q.XMax(), 300 + 2);

    button.m_autoSize = false;
    button.m_fontSize = 25;
    Draw(button);
    EXPECT_FLOAT_EQ(button.ResolvedFontSize(), 25);
}

TEST_F(TextTest, TextsWithoutVisibleGlyphsSubmitNothing) {
    for (const char* s : {"", "   ", "\n\n", " \t "}) {
        // Texts of earlier rounds stay on the canvas under the same name; Draw tells them apart by
        // id.
        auto& text = MakeText<SdfText>("Empty", {0, 0, 100, 100}, s);
        EXPECT_TRUE(Draw(text).quads.empty()) << '"' << s << '"';
    }
}

TEST_F(TextTest, ClonesKeepTheFieldsButNotTheOwnMaterial) {
    auto& original = MakeText<SdfText>("Banner", {0, 0, 500, 100}, "Level 12");
    original.m_fontSize = 64;
    original.m_alignment = Engine::Alignment::MiddleCenter;
    original.m_color = {0.1f, 0.2f, 0.3f, 1};
    original.m_font = Engine::FontCache::Current().DefaultSdfFont();
    // The own material is made before cloning, so there is one that the clone could wrongly share.
    Engine::Material& own = original.FontMaterial();

    SdfText& clone = Engine::Instantiate(original, &canvas.transform());
    EXPECT_EQ(clone.m_text, "Level 12");
    EXPECT_EQ(clone.m_fontSize, 64);
    EXPECT_EQ(clone.m_alignment, Engine::Alignment::MiddleCenter);
    EXPECT_EQ(clone.m_color, original.m_color);
    EXPECT_EQ(clone.m_font, original.m_font);
    EXPECT_NE(&clone.FontMaterial(), &own);
}

TEST_F(TextTest, AMissingShaderFileIsReportedAndTextsStillLayOut) {
    const auto empty = std::filesystem::temp_directory_path() / "tarvo-text-no-assets";
    std::filesystem::create_directories(empty);
    // The root moves before the text is created, so its shader is looked for in the empty
    // directory.
    Engine::Resources::SetRoot(empty);
    auto& text = MakeText<SdfText>("Score", {0, 0, 400, 100}, "99%");
    const Drawn drawn = Draw(text);
    // One error for the whole draw, not one for each of the three glyphs.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "distance-field text has no shader"), 1);
    EXPECT_EQ(drawn.quads.size(), 3u);
    // The material still exists; only its shader is null.
    EXPECT_EQ(drawn.material->GetShader(), nullptr);
    std::filesystem::remove_all(empty);
}
