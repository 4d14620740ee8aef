/*
 * Checks how `GameData` is read from a JSON asset: openings may be left out, malformed ones are
 * refused with an error naming file and field, and patterns used by openings are kept from the
 * draw. The fixture registers the type and points `Resources` at a temporary folder, where a test
 * writes GameData.json before it loads it. The last test fills the object in code and needs no
 * file.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "game/data/GameData.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Tarvo::GameData;

// A GameData file of one palette and two patterns, and whatever members a case adds.
class GameDataFileTest : public EngineTest {
protected:
    GameDataFileTest() {
        Engine::DataAssets::Register<GameData>();
        Engine::Resources::SetRoot(folder.Path());
    }
    // Clears the root while `folder` still exists; the member is destroyed only after this body
    // has run.
    ~GameDataFileTest() override { Engine::Resources::SetRoot({}); }

    // `members` goes in just before the closing brace, so it must be empty or start with a comma.
    void Write(const std::string& members) {
        std::ofstream(folder.Path() / "GameData.json")
            << R"({"type": "GameData", "m_level": [{}], "m_patterns": [{}, {}])" << members << "}";
    }

    TemporaryFolder folder{"tarvo-gamedata"};
};

TEST_F(GameDataFileTest, AFileWithoutOpeningsLoadsWithNone) {
    Write("");
    const std::shared_ptr<GameData> data = Engine::Resources::Load<GameData>("GameData");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->m_openings.empty());
    // Having no opening for a level is an ordinary result, given as null.
    EXPECT_EQ(data->OpeningOf(1), nullptr);
    EXPECT_EQ(data->DrawablePatterns(), (std::vector<int>{0, 1}));
}

struct DamagedOpening {
    const char* members;
    // The path, or a part of it, that the error's field must contain.
    const char* field;
};

// One engine a case: a file read once stays loaded for its engine.
class DamagedOpeningTest : public GameDataFileTest,
                           public ::testing::WithParamInterface<DamagedOpening> {};

TEST_P(DamagedOpeningTest, IsRefusedNamingTheFileAndTheField) {
    Write(GetParam().members);
    try {
        GameData::LoadForPlay();
        ADD_FAILURE() << "loaded";
    } catch (const Engine::AssetError& e) {
        EXPECT_EQ(e.File(), "GameData.json");
        EXPECT_NE(e.Field().find(GetParam().field), std::string::npos) << e.what();
    }
}

// The fixture has two patterns, so 0 and 1 are valid and 2 is the first index out of range. Level
// numbers start at 1. Of two openings for the same level the second is blamed. The misspelt member
// is reported with the path of its wave.
INSTANTIATE_TEST_SUITE_P(
    GameDataFileTest, DamagedOpeningTest,
    ::testing::Values(
        DamagedOpening{R"(, "m_openings": 5)", "m_openings"},
        DamagedOpening{R"(, "m_openings": [{"m_waves": [{"m_pattern": "first"}]}])",
                       "m_openings[0].m_waves[0].m_pattern"},
        DamagedOpening{R"(, "m_openings": [{"m_waves": [{"m_hnit": "hint.hole"}]}])",
                       "m_openings[0].m_waves[0]"},
        DamagedOpening{R"(, "m_openings": [{"m_waves": [{"m_pattern": 0}, {"m_pattern": 2}]}])",
                       "m_openings[0].m_waves[1].m_pattern"},
        DamagedOpening{R"(, "m_openings": [{"m_waves": [{"m_pattern": -1}]}])",
                       "m_openings[0].m_waves[0].m_pattern"},
        DamagedOpening{R"(, "m_openings": [{"m_levelNumber": 0, "m_waves": []}])",
                       "m_openings[0].m_levelNumber"},
        DamagedOpening{R"(, "m_openings": [{"m_levelNumber": 3}, {"m_levelNumber": 3}])",
                       "m_openings[1].m_levelNumber"}));

TEST_F(GameDataFileTest, OpeningsKeepTheirPatternsFromTheDraw) {
    GameData data;
    data.m_patterns.resize(5);
    data.m_openings = {{1, {{3, "hint.a"}, {1, ""}}}, {4, {{3, "hint.b"}}}};
    // The result points into `m_openings` itself, so it is good only until that vector is changed.
    EXPECT_EQ(data.OpeningOf(4), &data.m_openings[1]);
    EXPECT_EQ(data.OpeningOf(2), nullptr);
    // The openings use 3, 1 and 3 again; taking those out of 0 to 4 leaves 0, 2 and 4.
    EXPECT_EQ(data.DrawablePatterns(), (std::vector<int>{0, 2, 4}));
    // Openings that name every pattern leave the draw all of them.
    data.m_patterns.resize(2);
    data.m_openings = {{1, {{0, ""}, {1, ""}}}};
    EXPECT_EQ(data.DrawablePatterns(), (std::vector<int>{0, 1}));
}

}  // namespace
