#include "game/ui/RaycastClaim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTest.h"

namespace {

using Engine::Vector2;

// A button over the whole screen, and a claim over its lower half drawn above it (canvas scale
// 1: units are pixels).
class RaycastClaimTest : public UiTest {
protected:
    RaycastClaimTest() : canvas(MakeCanvas()) {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        auto& back = MakeElement("Behind", canvas.gameObject(), {0, 0}, {1, 1});
        back.gameObject().AddComponent<Engine::Image>();
        back.gameObject().AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicks; });
        auto& front = MakeElement("Claim", canvas.gameObject(), {0, 0}, {1, 0.5f});
        claim = &front.gameObject().AddComponent<Tarvo::RaycastClaim>();
        claim->m_color = Engine::Color::White();
    }

    void Tap(Vector2 at) {
        Engine::PointerInput::Down(0, at);
        Engine::PointerInput::Up(0, at);
        Step();
    }

    Engine::Canvas& canvas;
    Tarvo::RaycastClaim* claim = nullptr;
    int clicks = 0;
};

TEST_F(RaycastClaimTest, CatchesThePointerOverItsRectangleOnly) {
    Tap({540, 400});
    EXPECT_EQ(clicks, 0);
    Tap({540, 1500});
    EXPECT_EQ(clicks, 1);
    // Like any graphic, it lets the pointer through when it is no target.
    claim->m_raycastTarget = false;
    Tap({540, 400});
    EXPECT_EQ(clicks, 2);
}

TEST_F(RaycastClaimTest, DrawsNothingWhateverItsColourOrMaterial) {
    auto opaque = std::make_shared<Engine::Material>(nullptr);
    opaque->SetBlend(Engine::BlendMode::Opaque);
    claim->m_material = opaque;
    Engine::RenderQueue queue;
    canvas.Submit(queue, nullptr);
    EXPECT_TRUE(queue.ItemsFrom(claim->Id()).empty());
    EXPECT_EQ(queue.Items().size(), 1u);  // the button's image
}

}  // namespace
