// The real game, headless, on a damaged language file: levels won and lost lead on through their
// end-of-level screens and are saved, and level 1's lesson waves leave as with a good file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"
#include "game/bots/OracleBot.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/ProfileFile.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/session/GameSession.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Tarvo::GameController;

const fs::path kAssets = TARVO_ASSETS_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Damage {
    const char* language;  // the file's name, as the language enumeration names it
    const char* kind;
    std::string (*damage)(const std::string& shipped);
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.language << ", " << damage.kind;
}

std::string CutShort(const std::string& text) {
    return text.substr(0, text.size() / 2);
}
std::string NotXml(const std::string&) {
    return "\x89\x01<garbage{\xff";
}
std::string NoKey(const std::string& text) {
    const size_t first = text.find("<Text Key=");
    return text.substr(0, first) + "<Text>x</Text>" + text.substr(text.find('\n', first));
}

const Damage kDamages[] = {
    {"English", "cut short", CutShort}, {"English", "not XML", NotXml},
    {"English", "no key", NoKey},       {"French", "cut short", CutShort},
    {"French", "not XML", NotXml},      {"French", "no key", NoKey},
};

Tarvo::GameSession::Settings SettingsFor(const fs::path& assets, const fs::path& data,
                                         const std::string& language) {
    Tarvo::GameSession::Settings settings;
    settings.assets = assets;
    settings.dataDir = data.string();
    settings.language = language;
    return settings;
}

// The game as `tarvo --headless --seed 1` puts it together, on the asset folder `assets`, run
// until the start scene has led on to the game scene.
struct HeadlessGame {
    HeadlessGame(const fs::path& assets, const fs::path& data, const std::string& language)
        : session(SettingsFor(assets, data, language)), backend(session.Runtime()) {
        Engine::Random::InitState(1);
        session.SetHost(backend);
        session.Load();
        session.StepToGameScene();
    }
    ~HeadlessGame() {
        Engine::Resources::SetRoot({});
        Engine::Application::SetPersistentDataPath({});
    }

    Tarvo::GameSession session;
    Engine::HeadlessBackend backend;
};

// When each of the first waves left, in frames from the start, and the hint shown then.
struct Wave {
    int frame = 0;
    std::string hint;
};

// The oracle playing level 1 from its menu until `count` waves have left.
std::vector<Wave> FirstWaves(HeadlessGame& game, size_t count) {
    Tarvo::OracleBot bot(720);
    bot.BeginAttempt();
    std::vector<Wave> waves;
    for (int frame = 1; waves.size() < count && frame < 60 * 120; ++frame) {
        bot.Act();
        game.backend.RunFrames(1);
        const GameController* level = GameController::Instance();
        if (!level || GameController::IsGameOver()) break;
        if (static_cast<size_t>(level->WaveIndex()) > waves.size())
            waves.push_back({frame, level->m_hintText.Get() ? level->m_hintText->m_text : "?"});
    }
    return waves;
}

// Plays the attempts, each with `bots[attempt]`, handing every attempt's record to `ended`.
void PlayAttempts(HeadlessGame& game, const std::vector<Tarvo::Bot*>& bots,
                  const std::function<void(const Tarvo::AttemptRecord&)>& ended) {
    // Plays as the bot of the attempt under way: the runner keeps one.
    struct Turns : Tarvo::Bot {
        std::vector<Tarvo::Bot*> bots;
        size_t turn = 0;
        void BeginAttempt() override { bots[turn]->BeginAttempt(); }
        void Act() override { bots[turn]->Act(); }
    } turns;
    turns.bots = bots;
    Tarvo::LevelRunner runner([&] { return game.backend.RunFrames(1), true; }, turns);
    runner.OnAttempt([&](const Tarvo::AttemptRecord& record) {
        ended(record);
        turns.turn = std::min(turns.turn + 1, bots.size() - 1);
    });
    EXPECT_EQ(runner.Run(static_cast<int>(bots.size()), 600), Tarvo::LevelRunner::Outcome::Played);
}

class DamagedLanguageTest : public testing::TestWithParam<Damage> {
protected:
    DamagedLanguageTest() {
        fs::copy(kAssets, damaged, fs::copy_options::recursive);
        const fs::path file = damaged / "Languages" / (std::string(GetParam().language) + ".xml");
        const std::string text = GetParam().damage(ReadAll(file));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Language() const { return GetParam().language; }

    Engine::ScopedLogCapture log;
    TemporaryFolder damaged{"tarvo-damaged-language"};
    TemporaryFolder data{"tarvo-damaged-language-data"};
};

TEST_P(DamagedLanguageTest, LevelOnesLessonWavesLeaveAsWithAGoodFileShowingTheirKeys) {
    std::vector<Wave> good;
    {
        TemporaryFolder goodData("tarvo-good-language-data");
        HeadlessGame game(kAssets, goodData, Language());
        good = FirstWaves(game, 4);
    }
    HeadlessGame game(damaged, data, Language());
    const std::vector<Tarvo::OpeningWave> opening = Tarvo::Game::Data()->m_openings.at(0).m_waves;
    const std::vector<Wave> waves = FirstWaves(game, 4);
    ASSERT_EQ(waves.size(), 4u);
    ASSERT_EQ(good.size(), 4u);
    std::vector<std::string> keys;
    for (size_t i = 0; i < opening.size(); ++i) {
        keys.push_back(opening[i].m_hint);
        EXPECT_EQ(waves[i].frame, good[i].frame) << "wave " << i;
        EXPECT_EQ(waves[i].hint, opening[i].m_hint) << "wave " << i;
        EXPECT_NE(good[i].hint, opening[i].m_hint) << "wave " << i;
    }
    // The ordinary wave after the lesson, with no hint of its own.
    EXPECT_EQ(waves[3].frame, good[3].frame);
    EXPECT_EQ(Tarvo::Game::User()->m_hintsShown, keys);
}

TEST_P(DamagedLanguageTest, LevelsWonAndLostLeadOnThroughTheirEndScreensAndAreSaved) {
    HeadlessGame game(damaged, data, Language());
    Tarvo::OracleBot winner(720);
    Tarvo::IdleBot loser;
    // Level 1 won, level 2 lost, then level 2 again from its restart.
    const std::vector<std::pair<int, bool>> expected = {{1, true}, {2, false}, {2, false}};
    std::vector<std::pair<int, bool>> ended;
    PlayAttempts(game, {&winner, &loser, &loser}, [&](const Tarvo::AttemptRecord& record) {
        ended.emplace_back(record.level, record.won);
        // Saved as it is now, before the end screen comes up.
        const std::optional<std::string> stored = Tarvo::ProfileFile::Read(data / "user.dat");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(Tarvo::ProfileFile::Parse(*stored, {}).profile, *Tarvo::Game::User());
        EXPECT_EQ(Tarvo::Game::User()->m_forcedAdGameCount, static_cast<int>(ended.size()));
    });
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(Tarvo::Game::User()->m_hintsShown.size(), 3u);
    // The file's one line: it was read once, and no screen's look-up failed.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "language file 'Languages/" + Language() + "'"),
              1);
}

std::string DamageName(const testing::TestParamInfo<Damage>& info) {
    std::string name = std::string(info.param.language) + "_" + info.param.kind;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedLanguageTest, testing::ValuesIn(kDamages), DamageName);

}  // namespace
