#include "engine/ui/Canvas.h"

#include "UiTest.h"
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
        EXPECT_EQ(c.drawn ? 1u : 0u, queue.ItemsFrom(image.Id()).size());
        runtime.DestroyImmediate(rect.gameObject());
    }
}

TEST_F(UiTest, CanvasPreparesThePicturesOfTheGraphicsItCanShow) {
    Engine::Canvas& canvas = MakeCanvas();
    auto image = [&](const char* name, float groupAlpha) {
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

}  // namespace
