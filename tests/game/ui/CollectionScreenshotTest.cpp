// The menu, the skin collection and its unlock panel of the real game scene in a window (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise), opened by taps through the pointer:
// at 540 x 960, and on a 1080 x 2340 phone with a notch and a bar. The pictures go to
// $TARVO_SCREENSHOT_DIR when set.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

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

    // The point at fractions of the element's width and height from its bottom-left corner, in
    // screen pixels (y up), as laid out now.
    static Engine::Vector2 Inside(GameObject& p_element, float p_x, float p_y) {
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases()) canvas->RefreshLayout();
        const auto corners = p_element.GetComponent<Engine::RectTransform>()->WorldCorners();
        return {corners[0].x + p_x * (corners[2].x - corners[0].x),
                corners[0].y + p_y * (corners[2].y - corners[0].y)};
    }
    static Engine::Vector2 Middle(GameObject& p_element) { return Inside(p_element, 0.5f, 0.5f); }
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
    // A cell's background, beside its skin: dark red for the chosen skin, dark teal otherwise.
    static Rgb CellBackground(const Engine::Texture& p_picture, Engine::Transform& p_cell) {
        return At(p_picture, Inside(p_cell.gameObject(), 0.08f, 0.5f));
    }
    static bool Chosen(Rgb p_background) { return p_background.r > p_background.b + 15; }
    static bool NotChosen(Rgb p_background) { return p_background.b > p_background.r + 30; }
    // Skin 12's slices, sampled round its middle: how much redder than blue the least red one
    // is (none when locked, grey), and how far the lightest is from the darkest (none for a
    // plain skin).
    struct Slices {
        int redness = 255, spread = 0;
    };
    static Slices SlicesOf(const Engine::Texture& p_picture, GameObject& p_skin) {
        Slices slices;
        int darkest = 255, lightest = 0;
        for (int k = 0; k < 16; ++k) {
            const float angle = 2 * std::numbers::pi_v<float> * (float(k) + 0.5f) / 16;
            const Rgb c = At(p_picture, Inside(p_skin, 0.5f + 0.35f * std::cos(angle),
                                               0.5f + 0.35f * std::sin(angle)));
            slices.redness = std::min(slices.redness, c.r - c.b);
            darkest = std::min(darkest, c.r);
            lightest = std::max(lightest, c.r);
        }
        slices.spread = lightest - darkest;
        return slices;
    }
};

TEST_P(CollectionScreenshotTest, TheCollectionOpensFromTheMenuAndUnlocksASkin) {
    GameController& game = *GameController::Instance();
    auto menu = Shot("menu");
    // The button about to be tapped: three filled dots and an open one.
    GameObject& button = game.m_menuUI->transform().Find("CollectionButton")->gameObject();
    for (const auto& [x, y] : {std::pair{0.37f, 0.63f}, {0.63f, 0.63f}, {0.37f, 0.37f}})
        EXPECT_GT(At(*menu, Inside(button, x, y)).Sum(), 600)
            << "a filled dot at " << x << ", " << y;
    EXPECT_LT(At(*menu, Inside(button, 0.63f, 0.37f)).Sum(), 300) << "the open dot";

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

    EXPECT_TRUE(Chosen(CellBackground(*collection, cells.Child(0))));
    EXPECT_TRUE(NotChosen(CellBackground(*collection, cells.Child(11))));
    GameObject& skin12 = cells.Child(11).Find("Skin")->gameObject();
    EXPECT_LT(SlicesOf(*collection, skin12).redness, 20) << "locked";

    Tap(cells.Child(11).gameObject(), "Skin");  // skin 12
    Frames(3);
    auto unlock = Shot("unlock");
    ASSERT_TRUE(game.videoAD->ActiveSelf());
    // The card shows skin 12 in colour and its cyan button over the collection, dimmed.
    Engine::Transform& card = *game.videoAD->transform().Find("Card");
    const Slices preview = SlicesOf(*unlock, card.Find("Preview")->gameObject());
    EXPECT_GT(preview.redness, 50);
    EXPECT_GT(preview.spread, 50);
    const Rgb watch = At(*unlock, Inside(card.Find("Watch")->gameObject(), 0.9f, 0.5f));
    EXPECT_GT(watch.b, 200);
    EXPECT_GT(watch.g, watch.r + 100);
    EXPECT_LT(CellBackground(*unlock, cells.Child(0)).Sum(), 70) << "dimmed";

    Tap(*game.videoAD, "Card/Watch");  // the desktop unlocks at once
    Frames(3);
    EXPECT_FALSE(game.m_collectionUI->ActiveSelf());
    Tap(*game.m_menuUI, "CollectionButton");
    Frames(3);
    // Skin 12 is owned, in colour, and the chosen one instead of skin 1.
    auto chosen = Shot("collection-chosen");
    const Slices owned12 = SlicesOf(*chosen, skin12);
    EXPECT_GT(owned12.redness, 50);
    EXPECT_GT(owned12.spread, 50);
    EXPECT_TRUE(Chosen(CellBackground(*chosen, cells.Child(11))));
    EXPECT_TRUE(NotChosen(CellBackground(*chosen, cells.Child(0))));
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
