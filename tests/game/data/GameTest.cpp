/*
 * Follows the `Game` root component from start-up to removal, together with the profile and
 * designer data reached through its static methods. Loading the start scene wakes the root, which
 * starts the services, reads the save and loads the data, so a test prepares save and assets
 * before that. The root moves to the persistent scene and outlasts scene changes; a second one
 * removes itself. The profile stays when the root is destroyed, whereas the data goes with it.
 * Several tests change the profile without saving, to tell from the file whether a save took
 * place.
 */
#include "game/data/Game.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProfileTest.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/SocialService.h"
#include "game/data/CryptoSystem.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/data/SkinSetting.h"
#include "game/data/UserData.h"

using Engine::AnalyticsService;
using Engine::AttributionService;
using Engine::SocialService;
using Tarvo::Game;
using Tarvo::UserData;

namespace {

class GameTest : public ProfileTest {
protected:
    // Searches anew on each call, so the result is null before the root exists and after it is
    // destroyed.
    static Game* Root() { return Engine::Runtime::Current().FindObjectOfType<Game>(); }
    // The services count their starts over the whole test, so calling this again after a second
    // scene load shows that nothing was started twice.
    static void ExpectServicesStartedOnce() {
        EXPECT_EQ(AttributionService::ConnectCount(), 1);
        EXPECT_TRUE(AttributionService::ConnectedWith(kAttributionKey));
        EXPECT_EQ(AnalyticsService::InitializeCount(), 1);
        EXPECT_EQ(SocialService::InitializeCount(), 1);
    }
};

TEST_F(GameTest, BeforeTheRootWakesThereIsNoProfileNoDataAndNothingToSave) {
    EXPECT_EQ(Game::User(), nullptr);
    EXPECT_EQ(Game::Data(), nullptr);
    EXPECT_FALSE(Game::HasSkin(1));
    // Without a profile these three calls must return quietly; the missing save file below shows
    // that none of them wrote anything.
    Game::AddSkin(4);
    Game::SaveUser();
    Game::ResetUser();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(Game::AutoStart());
}

TEST_F(GameTest, StartUpStartsTheServicesKeepsTheRootAndLoadsTheData) {
    // Set to another value first, so that the 60 below can only come from start-up.
    Engine::Application::SetTargetFrameRate(-1);
    LoadStartScene();
    ExpectServicesStartedOnce();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    ASSERT_NE(Game::User(), nullptr);
    EXPECT_EQ(*Game::User(), UserData());
    // The escaped bytes are a full-width colon (U+FF1A) in UTF-8, followed by three spaces; the
    // text has to match exactly.
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "spriteCount\xEF\xBC\x9A   3"), 1);
    EXPECT_FALSE(log->Contains(kAttributionKey));
    EXPECT_FALSE(log->Contains(kCipherKey));

    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Level");
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->gameObject().scene().GetKind(), Engine::Scene::Kind::Persistent);
    // The cipher rides on the root object, so saves keep their key after the first scene.
    Game::SaveUser();
    EXPECT_EQ(SavedJson().front(), '{');
    Engine::Application::SetTargetFrameRate(-1);
}

TEST_F(GameTest, AStartSceneFileCarriesBothKeysAsDesignerFields) {
    // Makes the type names used in the scene file known, so it must come before the scene is
    // loaded.
    Tarvo::RegisterDataComponents(Engine::ComponentRegistry::Instance());
    std::ofstream(dir / "assets" / "Boot.scene") << R"({"objects": [{"name": "Root", "components": [
        {"type": "CryptoSystem", "fields": {"m_keyLocal": "tarvo-test-key:0123456789abcdef!"}},
        {"type": "Game", "fields": {"m_attributionKey": "ATTRIBUTIONTESTKEY00000000000042"}}
    ]}]})";
    // Written before the scene loads, because the root reads the save as it wakes.
    WriteSave(Encipher(R"({"m_level":17})"));
    Engine::SceneFile::RegisterScenes();
    Engine::SceneManager::LoadScene("Boot");
    ExpectServicesStartedOnce();
    ASSERT_NE(Game::User(), nullptr);
    // The level can only be read if the cipher key from the scene file was in place when the
    // profile was loaded.
    EXPECT_EQ(Game::User()->m_level, 17);
}

TEST_F(GameTest, DataIsLoadedOncePerRootComponentAndGoneWithIt) {
    LoadStartScene();
    const std::shared_ptr<Tarvo::GameData> data = Game::Data();
    ASSERT_NE(data, nullptr);
    // The same pointer, so the second request did not load the asset again.
    EXPECT_EQ(Game::Data(), data);
    EXPECT_EQ(data->Name(), "GameData");

    Engine::DestroyImmediate(Root()->gameObject());
    // The test's own `data` still keeps the asset alive, so null here means that `Game` no longer
    // hands it out.
    EXPECT_EQ(Game::Data(), nullptr);
    EXPECT_NE(Game::User(), nullptr) << "the profile outlives the component";
}

TEST_F(GameTest, WithoutADataAssetStartUpSaysSoAndTheProfileStillLoads) {
    std::filesystem::remove(dir / "assets" / "GameData.testgamedata");
    WriteSave(Encipher(R"({"m_level":4})"));
    LoadStartScene();
    EXPECT_EQ(Game::User()->m_level, 4);
    // Asked for before the errors are counted: if each request logged the missing asset again, the
    // count below would be above one.
    EXPECT_EQ(Game::Data(), nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "no designer data asset \"GameData\""), 1);
    EXPECT_FALSE(log->Contains("spriteCount"));
}

TEST_F(GameTest, ASecondRootComponentDestroysItselfAndTouchesNothing) {
    LoadStartScene();
    Game* first = Root();
    UserData* user = Game::User();
    user->m_level = 9;  // unsaved: a reload of the file would lose it

    // The first root lives in the persistent scene and survives this load, so the scene's own root
    // wakes beside it.
    Engine::SceneManager::LoadScene("Start");
    ExpectServicesStartedOnce();
    EXPECT_EQ(Game::User(), user);
    EXPECT_EQ(user->m_level, 9);
    EXPECT_EQ(Engine::Runtime::Current().FindObjectsOfType<Game>().size(), 2u)
        << "the copy is removed at the end of the frame";
    // Runs the frame at whose end the copy is destroyed; the surviving root must be the first one.
    Step();
    const std::vector<Game*> roots = Engine::Runtime::Current().FindObjectsOfType<Game>();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], first);
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "spriteCount"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);

    Game::SaveUser();  // the cipher of the surviving root object is still the instance
    EXPECT_NE(SavedJson().find("\"m_level\":9"), std::string::npos);
}

TEST_F(GameTest, OnlyAResumeConnectsTheAttributionServiceAgainAndNeitherSaves) {
    LoadStartScene();
    // `true` reports a pause and `false` a resume; the `Step` after each lets the engine deliver
    // it.
    Engine::ApplicationPause::Report(true);
    Step();
    EXPECT_EQ(AttributionService::ConnectCount(), 1);
    Engine::ApplicationPause::Report(false);
    Step();
    EXPECT_EQ(AttributionService::ConnectCount(), 2);
    EXPECT_TRUE(AttributionService::ConnectedWith(kAttributionKey));
    EXPECT_EQ(AnalyticsService::InitializeCount(), 1);
    EXPECT_EQ(SocialService::InitializeCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameTest, AddSkinAppendsAndSavesOnlyANewSkin) {
    LoadStartScene();
    // A new profile already owns skin 1, so this is a duplicate, and the null setting names no
    // skin at all.
    Game::AddSkin(1);
    Game::AddSkin(nullptr);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "owned or empty: nothing saved";

    auto setting = std::make_shared<Tarvo::SkinSetting>();
    setting->m_id = 7;
    Game::AddSkin(4);
    Game::AddSkin(setting);
    Game::AddSkin(4);
    // Skins stay in the order they were added, and the second request for 4 leaves no duplicate.
    EXPECT_EQ(Game::User()->m_skins, (std::vector<int>{1, 4, 7}));
    EXPECT_TRUE(Game::HasSkin(7));
    EXPECT_FALSE(Game::HasSkin(2));

    const std::string saved = ReadSave();
    Game::User()->m_level = 30;  // would reach the file with any further save
    Game::AddSkin(7);
    EXPECT_EQ(ReadSave(), saved);

    *Game::User() = UserData();
    // The profile in memory has just been wiped, so the skins can only come from the file.
    Game::LoadUser();
    EXPECT_EQ(Game::User()->m_skins, (std::vector<int>{1, 4, 7}));
}

TEST_F(GameTest, AddSkinWithoutALiveRootChangesNothing) {
    LoadStartScene();
    Engine::DestroyImmediate(Root()->gameObject());
    // The profile still exists at this point, but without a live root the skin is neither added
    // nor saved.
    Game::AddSkin(5);
    EXPECT_FALSE(Game::HasSkin(5));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameTest, ResetUserReplacesTheProfileInPlaceAndSavesIt) {
    LoadStartScene();
    UserData* user = Game::User();
    user->m_level = 12;
    user->m_skins = {1, 3};
    Game::SaveUser();
    Game::ResetUser();
    // The object stays the same and only its contents change, so pointers taken from `User`
    // earlier remain valid.
    EXPECT_EQ(Game::User(), user);
    EXPECT_EQ(*user, UserData());
    // The 40 is not saved. Loading must bring back the defaults, which shows that the reset itself
    // replaced the 12 in the file.
    user->m_level = 40;
    Game::LoadUser();
    EXPECT_EQ(*user, UserData());
}

TEST_F(GameTest, AutoStartIsAPlainFlagOfTheRun) {
    EXPECT_FALSE(Game::AutoStart());
    // Set before the root wakes, to show that start-up leaves the flag alone.
    Game::SetAutoStart(true);
    LoadStartScene();
    EXPECT_TRUE(Game::AutoStart());
    Game::SetAutoStart(false);
    EXPECT_FALSE(Game::AutoStart());
}

}  // namespace
