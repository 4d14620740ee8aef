// The end-of-level screen's panels drawn over the real game scene in a 540 x 960 window and in
// the 1080 x 2340 window of a tall phone (SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise). The pictures go to $TARVO_SCREENSHOT_DIR when set.
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/DialogOverlay.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/bots/Tap.h"
#include "GameWindowTest.h"

namespace {

using Tarvo::GameController;

struct WindowSize {
    int width, height;
};

class EndScreenScreenshotTest : public GameWindowTest,
                                public ::testing::WithParamInterface<WindowSize> {
protected:
    // Long frames: the pictures depend on the game's time, and each frame is drawn.
    static constexpr float kStep = 1.0f / 20;

    void SetUp() override {
        if (!Open({.width = GetParam().width, .height = GetParam().height, .step = kStep}))
            GTEST_SKIP() << whyNot;
        Seconds(1);
    }

    void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }

    // A fresh level `p_level` at `p_percent`, decided, run until its screen has built its panel
    // and the panel's animations have played.
    void EndLevel(int p_level, int p_percent, bool p_won) {
        Tarvo::Game::User()->m_level = p_level;
        Engine::SceneManager::LoadScene("Game");
        Seconds(0.7f);  // the load, and the fade that brought the start scene's level in
        GameController::StartGameStatic();
        while (GameController::Percent() < p_percent)
            Tarvo::NotificationSystem::Publish(Tarvo::DestroyLineEvent(0));
        GameController::Instance()->GameOver(p_won);
        Seconds(p_won ? 4.75f : 2.7f);
    }

    std::shared_ptr<Engine::Texture> Shot(const std::string& name) {
        return GameWindowTest::Shot(std::to_string(GetParam().width) + "x" +
                                    std::to_string(GetParam().height) + "-" + name);
    }
    static int Light(Rgb c) { return c.Sum(); }
    // The share of white pixels (every channel above 200) in the rows between two fractions of
    // the height from the top: text, where the game draws none.
    static float WhiteShare(const Engine::Texture& p_picture, float p_top, float p_bottom) {
        const auto& pixels = p_picture.Pixels();
        const size_t width = size_t(p_picture.Width());
        const size_t first = size_t(p_top * float(p_picture.Height() - 1));
        const size_t last = size_t(p_bottom * float(p_picture.Height() - 1));
        size_t white = 0;
        for (size_t i = first * width * 4; i < (last + 1) * width * 4; i += 4)
            white += pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200;
        return float(white) / float((last - first + 1) * width);
    }
};

TEST_P(EndScreenScreenshotTest, TheRestartPanelDimsTheGameUnderItsTitleAndButton) {
    EndLevel(4, 0, false);
    auto picture = Shot("end-restart.png");
    EXPECT_LT(Light(At(*picture, 0.05f, 0.5f)), 60);        // the game dimmed behind
    EXPECT_GT(Light(At(*picture, 0.5f, 0.78f)), 3 * 45);    // the restart button
    EXPECT_LT(Light(At(*picture, 0.5f, 0.5f)), 60);         // no continue offer
}

TEST_P(EndScreenScreenshotTest, TheContinueOfferShowsItsButtonWithTheCountdown) {
    EndLevel(12, 57, false);
    auto picture = Shot("end-continue.png");
    const Rgb button = At(*picture, 0.75f, 0.545f);  // below its label
    EXPECT_GT(button.g, 100);  // the green continue button
    EXPECT_GT(button.g, button.r + 60);
    EXPECT_GT(Light(At(*picture, 0.5f, 0.78f)), 3 * 45);  // the restart button came in
}

TEST_P(EndScreenScreenshotTest, TheNewSkinPanelShowsTheSkin) {
    EndLevel(3, 100, true);
    auto picture = Shot("end-new-skin.png");
    EXPECT_GT(Light(At(*picture, 0.5f, 0.47f)), 3 * 120);  // the skin's picture
    EXPECT_GT(Light(At(*picture, 0.5f, 0.78f)), 3 * 45);   // the continue button
}

TEST_P(EndScreenScreenshotTest, TheBannerAnnouncesTheWin) {
    Tarvo::Game::User()->m_level = 1;
    Engine::SceneManager::LoadScene("Game");
    Seconds(0.7f);
    GameController::StartGameStatic();
    GameController::Instance()->GameOver(true);
    Seconds(2);
    auto picture = Shot("end-banner.png");
    EXPECT_GT(WhiteShare(*picture, 0.18f, 0.32f), 0.02f);  // the banner's words, up top
    EXPECT_EQ(WhiteShare(*picture, 0.32f, 1), 0) << "no panel yet";
}

TEST_P(EndScreenScreenshotTest, TheReviewQuestionAndTheRateUsPopupOpenOverTheNewSkin) {
    EndLevel(6, 100, true);
    auto question = Shot("end-review-question.png");
    Engine::DialogOverlay& dialog = *runtime.FindObjectsOfType<Engine::DialogOverlay>().front();
    ASSERT_TRUE(dialog.Showing());
    EXPECT_GT(Light(At(*question, 0.5f, 0.40f)), 3 * 230);  // the light card
    const Rgb yes = At(*question, 0.8f, 0.58f);
    EXPECT_GT(yes.b, 180);  // its blue Yes
    EXPECT_GT(yes.b, yes.r + 120);
    // The new skin's panel under it, dimmed: its blue continue button.
    EXPECT_LT(At(*question, 0.5f, 0.78f).b, 150);
    ASSERT_TRUE(Tarvo::Tap(*dialog.YesButton()));
    Frames(2);
    EXPECT_FALSE(dialog.Showing());
    EndLevel(9, 100, true);
    EXPECT_TRUE(Tarvo::Game::User()->m_review);
    auto rateUs = Shot("end-rate-us.png");
    const Rgb star = At(*rateUs, 0.5f, 0.51f);  // the middle one of five yellow stars
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, star.b + 80);
    const Rgb rate = At(*rateUs, 0.3f, 0.64f);  // the green button that rates
    EXPECT_GT(rate.g, 100);
    EXPECT_GT(rate.g, rate.r + 80);
    EXPECT_LT(At(*rateUs, 0.5f, 0.78f).b, 150) << "the panel under it dimmed";
}

INSTANTIATE_TEST_SUITE_P(Windows, EndScreenScreenshotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
