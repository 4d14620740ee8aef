/*
 * Puts a directory where the profile file belongs so that a save fails, then clears the path,
 * checking the notice, the error log and the failure count after the attempts. The notice outlives
 * a scene load and goes only once a later save works.
 */
#include <filesystem>

#include "GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/Game.h"
#include "game/bots/IdleBot.h"

namespace {

namespace fs = std::filesystem;
using Tarvo::Game;

class SaveFailureTest : public GameScene {
protected:
    /// An idle attempt: one touch to start, then the first wrong colour ends it.
    bool PlayAnAttempt() {
        Tarvo::IdleBot bot;
        return PlayUntilEnd(120, [&] { bot.Act(); });
    }

    // A missing object, a missing text and a disabled text all read as not shown, so the test
    // asserts separately that the object exists.
    static bool NoticeShown() {
        const Engine::GameObject* notice = Engine::GameObject::Find("SaveFailureNotice");
        const Engine::Text* text = notice ? notice->GetComponent<Engine::Text>() : nullptr;
        return text && text->Enabled();
    }
};

TEST_F(SaveFailureTest, TheCanvasSaysProgressIsNotKeptUntilASaveWorksAgain) {
    Step();
    ASSERT_NE(Engine::GameObject::Find("SaveFailureNotice"), nullptr);
    EXPECT_FALSE(NoticeShown());

    // Something in the file's place that no save can replace.
    fs::create_directory(dataDir / "user.dat");
    ASSERT_TRUE(PlayAnAttempt());
    Step();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "cannot save the profile"), 1);
    EXPECT_EQ(Game::FailedSaves(), 1);

    fs::remove(dataDir / "user.dat");
    Load();
    Step(2);
    EXPECT_TRUE(NoticeShown()) << "still nothing kept since";
    ASSERT_TRUE(PlayAnAttempt());
    Step();
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(fs::is_regular_file(dataDir / "user.dat"));
    // The count is a running total, which a working save leaves as it was.
    EXPECT_EQ(Game::FailedSaves(), 1);
}

}  // namespace
