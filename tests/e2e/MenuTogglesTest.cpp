/*
 * Works the menu's sound and vibration toggles by touch, as a player would. `Tap` finds a toggle's
 * rectangle on the laid out canvases, touches its centre and runs a frame; `Icon` then reads the
 * picture shown. The tests hold that picture against the user's settings, across a save and a
 * reload, and repeat the touch on a screen with insets.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioClipList.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/ui/Mute.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Tarvo::Game;

// The menu of the real game scene on a 1080 x 2340 phone, once its fade in is over.
class MenuTogglesTest : public GameScene {
protected:
    MenuTogglesTest() { Step(60); }

    static GameObject& Toggle(const char* name) {
        GameObject* toggle = GameObject::Find(name);
        // Throwing ends the test with the missing name in its message, where a null would be
        // dereferenced.
        if (!toggle) throw std::runtime_error(std::string("no ") + name + " in the scene");
        return *toggle;
    }

    // The toggle's rectangle on the screen, in pixels.
    static Engine::Rect ScreenRect(const char* name) {
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases()) canvas->RefreshLayout();
        // Corners 0 and 2 are diagonally opposite, so their difference is the size: (100, 200) and
        // (180, 260) give 80 x 60 at (100, 200).
        const auto corners = Engine::RectTransform::Of(Toggle(name)).WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }

    void Tap(const char* name) {
        const Vector2 at = ScreenRect(name).Center();
        // Press and release are both queued at one point before the frame runs, so there is no
        // drag between them.
        Engine::PointerInput::Down(0, at);
        Engine::PointerInput::Up(0, at);
        Step();
    }

    // The name of the picture the toggle shows.
    static std::string Icon(const char* name) {
        const Tarvo::Mute* mute = Toggle(name).GetComponent<Tarvo::Mute>();
        const Engine::Image* image = mute ? mute->m_image.Get() : nullptr;
        // A missing component, image or sprite gives an empty name, which fails the comparison
        // with an icon's name.
        return image && image->m_sprite ? image->m_sprite->Name() : "";
    }
};

TEST_F(MenuTogglesTest, TogglesSwitchTheSettingsSaveThemAndLeaveTheLevelWaiting) {
    EXPECT_EQ(Icon("SoundToggle"), "IconSound");
    EXPECT_EQ(Icon("VibrationToggle"), "IconVibration");

    Tap("SoundToggle");
    Tarvo::UserData& user = *Game::User();
    EXPECT_TRUE(user.m_sfxMute);
    EXPECT_FALSE(user.m_vibrationMute);
    EXPECT_EQ(Icon("SoundToggle"), "IconSoundOff");
    Step();
    EXPECT_EQ(Tarvo::AudioClipList::Instance()->audioSource->m_volume, 0) << "music follows";

    Tap("VibrationToggle");
    EXPECT_TRUE(user.m_vibrationMute);
    EXPECT_EQ(Icon("VibrationToggle"), "IconVibrationOff");
    EXPECT_FALSE(Tarvo::GameController::IsGameStarted()) << "a toggle is not the first touch";

    // Both choices are in the save file, and the next load of the scene shows them.
    user.m_sfxMute = user.m_vibrationMute = false;
    // Both flags were just cleared in memory, so a true one after this came from the file.
    Game::LoadUser();
    EXPECT_TRUE(user.m_sfxMute);
    EXPECT_TRUE(user.m_vibrationMute);
    Load();
    // The first frame ends with the scene being built; the second is the first that the new
    // toggles take part in.
    Step(2);
    EXPECT_EQ(Icon("SoundToggle"), "IconSoundOff");
    EXPECT_EQ(Icon("VibrationToggle"), "IconVibrationOff");

    Tap("SoundToggle");
    EXPECT_FALSE(user.m_sfxMute);
    EXPECT_TRUE(user.m_vibrationMute);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(MenuTogglesTest, TheMenuKeepsItsTogglesOutOfANotch) {
    Engine::Screen::SetSafeAreaInsets({100, 60, 0, 0});
    // Loaded again after the insets are set, so the menu is built with them in place.
    Load();
    Step(2);
    const Engine::Rect safe = Engine::Screen::SafeArea();
    for (const char* name : {"SoundToggle", "VibrationToggle"}) {
        SCOPED_TRACE(name);
        const Engine::Rect toggle = ScreenRect(name);
        EXPECT_LE(toggle.YMax(), safe.YMax());
        EXPECT_GE(toggle.x, safe.x);
    }
    Tap("SoundToggle");
    EXPECT_TRUE(Game::User()->m_sfxMute);
}

}  // namespace
