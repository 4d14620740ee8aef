/*
 * Builds small canvases from images and groups and checks what reaches the render queue, which
 * textures get their pixels ahead of drawing, and where a fade clip writes its alpha. A graphic's
 * own colour alpha and the alpha of the groups above it are separate inputs, and either one at
 * zero keeps a blended image out of the queue. The tests read the result back through the queue's
 * items, the textures' pending state and the entries the canvas collects.
 */
#include "engine/ui/Canvas.h"

#include "UiTest.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace {

using Engine::BlendMode;

// Only a graphic that can change a pixel reaches the queue; what cannot still catches the
// pointer (see the event system's tests).
TEST_F(UiTest, CanvasSubmitsOnlyGraphicsThatCanChangeAPixel) {
    // Each case sets the two alphas apart from each other, so a row shows which of them hid the
    // image. The opaque material is the exception: without blending, a source alpha of 0 still
    // replaces the pixels below.
    struct Case {
        const char* name;
        float colorAlpha;
        float groupAlpha;
        bool opaqueMaterial;
        bool drawn;
    };
    const Case cases[] = {
        {"visible", 1, 1, false, true},
        {"faint", 0.01f, 1, false, true},
        {"colour alpha 0", 0, 1, false, false},
        {"group alpha 0", 1, 0, false, false},
        {"colour alpha 0, opaque material: it overwrites", 0, 1, true, true},
    };
    Engine::Canvas& canvas = MakeCanvas();
    auto opaque = std::make_shared<Engine::Material>(nullptr);
    opaque->SetBlend(BlendMode::Opaque);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = MakeElement("Image", canvas.gameObject(), {0, 0}, {1, 1});
        auto& image = rect.gameObject().AddComponent<Engine::Image>();
        image.m_color.a = c.colorAlpha;
        if (c.opaqueMaterial) image.m_material = opaque;
        rect.gameObject().AddComponent<Engine::CanvasGroup>().m_alpha = c.groupAlpha;
        Engine::RenderQueue queue;
        canvas.Submit(queue, nullptr);
        // Items are looked up by the image's id, so the count is about this image and nothing else
        // on the canvas.
        EXPECT_EQ(c.drawn ? 1u : 0u, queue.ItemsFrom(image.Id()).size());
        // Removes the element at once, so that the next case starts from an empty canvas.
        runtime.DestroyImmediate(rect.gameObject());
    }
}

TEST_F(UiTest, CanvasPreparesThePicturesOfTheGraphicsItCanShow) {
    Engine::Canvas& canvas = MakeCanvas();
    auto image = [&](const char* name, float groupAlpha) {
        // The pixels come from a callback, which lets the texture exist before they are made. It
        // returns 16 bytes: 2 x 2 pixels of 4 bytes.
        auto texture = std::make_shared<Engine::Texture>(
            name, 2, 2, Engine::TextureFormat::RGBA8, [] { return std::vector<uint8_t>(16, 255); });
        auto& rect = MakeElement(name, canvas.gameObject(), {0, 0}, {1, 1});
        rect.gameObject().AddComponent<Engine::Image>().m_sprite =
            Engine::Sprite::FromTexture(texture, 100);
        rect.gameObject().AddComponent<Engine::CanvasGroup>().m_alpha = groupAlpha;
        return texture;
    };
    auto shown = image("shown", 1), hidden = image("hidden", 0);
    canvas.PreparePictures();
    EXPECT_FALSE(shown->PixelsPending());
    EXPECT_TRUE(hidden->PixelsPending());
}

// A fade clip on a panel with a group fades the group, so every graphic below it, the
// panel's own included, fades once; without a group the panel's colour alpha fades instead.
TEST_F(UiTest, AnAlphaCurveFadesTheGroupOfItsObject) {
    Engine::Canvas& canvas = MakeCanvas();
    auto fade = std::make_shared<Engine::AnimationClip>("Fade");
    // The curve runs from 1 at time 0 to 0 at time 1, so sampling at 0.75 gives 0.25.
    fade->AddCurve("", Engine::AnimatedProperty::Alpha, Engine::Curve::Linear(0, 1, 1, 0));
    auto& panel = MakeElement("Panel", canvas.gameObject(), {0, 0}, {1, 1});
    auto& backdrop = panel.gameObject().AddComponent<Engine::Image>();
    auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
    auto& label = MakeElement("Label", panel.gameObject(), {0, 0}, {1, 1})
                      .gameObject()
                      .AddComponent<Engine::Image>();
    auto& plain = MakeElement("Plain", canvas.gameObject(), {0, 0}, {1, 1})
                      .gameObject()
                      .AddComponent<Engine::Image>();

    fade->Sample(panel.gameObject(), 0.75f);
    fade->Sample(plain.gameObject(), 0.75f);
    EXPECT_FLOAT_EQ(group.m_alpha, 0.25f);
    // Had the clip faded the colour as well, the backdrop would show at 0.25 x 0.25 = 0.0625.
    EXPECT_FLOAT_EQ(backdrop.m_color.a, 1);
    EXPECT_FLOAT_EQ(plain.m_color.a, 0.25f);
    std::vector<Engine::Canvas::Entry> entries;
    canvas.CollectGraphics(entries);
    for (const auto& entry : entries) {
        // The plain image has no group above it, so its entry keeps a group alpha of 1 although
        // its colour has faded.
        const bool underGroup = entry.graphic != &plain;
        EXPECT_FLOAT_EQ(entry.group.alpha, underGroup ? 0.25f : 1) << entry.graphic->Name();
    }
    EXPECT_EQ(entries.size(), 3u);

    fade->Sample(panel.gameObject(), 1);
    Engine::RenderQueue queue;
    canvas.Submit(queue, nullptr);
    EXPECT_TRUE(queue.ItemsFrom(backdrop.Id()).empty());
    EXPECT_TRUE(queue.ItemsFrom(label.Id()).empty());
}

}  // namespace
