// The menu, the skin collection and its unlock panel of the real game scene in a window (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise), opened by taps through the pointer:
// at 540 x 960, and on a 1080 x 2340 phone with a notch and a bar. The pictures go to
// $TARVO_SCREENSHOT_DIR when set.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameController.h"
#include "GameWindowTest.h"

namespace {

using Engine::GameObject;
using Tarvo::GameController;

struct Window {
    const char* name;
    int width, height;
    Engine::Screen::Insets insets;
};

class CollectionScreenshotTest : public GameWindowTest,
                                 public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        if (!Open({.width = GetParam().width, .height = GetParam().height,
                   .insets = GetParam().insets}))
            GTEST_SKIP() << whyNot;
        Frames(90);  // until the fade on to the game scene has ended
        ASSERT_NE(GameController::Instance(), nullptr);
    }

    // The element's middle in screen pixels (y up), as laid out now.
    static Engine::Vector2 Middle(GameObject& p_element) {
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases()) canvas->RefreshLayout();
        const auto corners = p_element.GetComponent<Engine::RectTransform>()->WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(GameObject& p_root, const char* p_path) {
        const Engine::Vector2 at = Middle(p_root.transform().Find(p_path)->gameObject());
        Engine::PointerInput::Down(0, at);
        Engine::PointerInput::Up(0, at);
        Frames(2);
    }

    std::shared_ptr<Engine::Texture> Shot(const std::string& p_what) {
        return GameWindowTest::Shot(p_what + "-" + GetParam().name + ".png");
    }

    // The picture's colour at a screen point (pixels, y up).
    static Rgb At(const Engine::Texture& p_picture, Engine::Vector2 p_point) {
        return ColourAt(p_picture, p_point.x / float(p_picture.Width() - 1),
                        1 - p_point.y / float(p_picture.Height() - 1));
    }
};

TEST_P(CollectionScreenshotTest, TheCollectionOpensFromTheMenuAndUnlocksASkin) {
    GameController& game = *GameController::Instance();
    Shot("menu");

    Tap(*game.m_menuUI, "CollectionButton");
    Frames(3);
    auto collection = Shot("collection");
    ASSERT_TRUE(game.m_collectionUI->ActiveSelf());
    Engine::Transform& cells = *game.m_collectionUI->transform().Find("Content/Grid/Cells");
    ASSERT_EQ(cells.ChildCount(), 21u);
    // Skin 1 in the palette's second colour; skin 2, locked, a grey of its own shading.
    const Rgb owned = At(*collection, Middle(cells.Child(0).Find("Skin")->gameObject()));
    const Rgb locked = At(*collection, Middle(cells.Child(1).Find("Skin")->gameObject()));
    EXPECT_GT(owned.r - owned.b, 80);
    EXPECT_LT(std::abs(locked.r - locked.g) + std::abs(locked.g - locked.b), 12);
    EXPECT_LT(locked.Sum(), 360);

    Tap(cells.Child(11).gameObject(), "Skin");  // skin 12
    Frames(3);
    Shot("unlock");
    ASSERT_TRUE(game.videoAD->ActiveSelf());

    Tap(*game.videoAD, "Card/Watch");  // the desktop unlocks at once
    Frames(3);
    EXPECT_FALSE(game.m_collectionUI->ActiveSelf());
    Tap(*game.m_menuUI, "CollectionButton");
    Frames(3);
    Shot("collection-chosen");
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectionScreenshotTest,
                         ::testing::Values(Window{"540x960", 540, 960, {}},
                                           Window{"1080x2340-notch", 1080, 2340,
                                                  {.top = 120, .bottom = 60}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-' || c == 'x') c = '_';
                             return name;
                         });

}  // namespace
