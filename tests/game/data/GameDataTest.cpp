/*
 * Checks the calculations that the designer data offers, on objects built in code without an
 * engine or a file. They cover how long a pattern lasts, which lines count, which palette a level
 * gets and how a skin's sprite is found. Expected values are written out by hand, with edge cases
 * such as unset modifiers, levels below 1 and null sprites.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

namespace {

using Tarvo::GameData;
using Tarvo::LaserShape;
using Tarvo::Pattern;
using Tarvo::PatternElement;

PatternElement Element(float distanceOffset, float speedModifier) {
    PatternElement e;
    e.m_distanceOffset = distanceOffset;
    e.m_speedModifier = speedModifier;
    return e;
}

struct DurationCase {
    const char* name;
    std::vector<PatternElement> elements;
    float expected;
};

TEST(PatternTest, DurationIsTheFarthestLaunchOverTheSlowestModifier) {
    // The figures follow (14 + farthest offset) / slowest modifier. The offset starts at 0 and the
    // modifier at 1, and modifiers of 0 or less are passed over. One far slow line gives (14 + 6)
    // / 0.5 = 40. In the last case the 10 and the 0.5 come from different lines: (14 + 10) / 0.5 =
    // 48.
    const DurationCase cases[] = {
        {"no elements", {}, 14},
        {"negative offset never lowers it", {Element(-5, 1)}, 14},
        {"faster and unset modifiers ignored", {Element(0, 2), Element(0, 0), Element(0, -1)}, 14},
        {"one far slow line", {Element(6, 0.5f)}, 40},
        {"farthest and slowest from two lines", {Element(10, 1), Element(0, 0.5f)}, 48},
    };
    for (const DurationCase& c : cases) {
        Pattern pattern;
        pattern.m_elements = c.elements;
        EXPECT_FLOAT_EQ(pattern.Duration(), c.expected) << c.name;
    }
}

TEST(PatternTest, OnlyOneWayNormalLinesCount) {
    PatternElement normal;
    PatternElement returning;
    returning.m_reverse = 2;
    PatternElement tiny;
    tiny.m_laserShape = LaserShape::Tiny;
    PatternElement hole;
    hole.m_laserShape = LaserShape::Hole;
    EXPECT_TRUE(normal.Counts());
    EXPECT_FALSE(returning.Counts());
    EXPECT_FALSE(tiny.Counts());
    EXPECT_FALSE(hole.Counts());
}

TEST(GameDataTest, PalettesRepeatInACycleOfLevels) {
    GameData data;
    data.m_level.resize(3);
    // The threshold serves here as a label holding the palette's own index.
    for (int i = 0; i < 3; ++i) data.m_level[i].m_levelThreshold = i;
    // The index is (level - 1) modulo 3, wrapped to stay non-negative: level 5 gives 1, level 0
    // gives 2 and level -1 gives 1. A plain C++ remainder would be negative for the last two.
    const std::pair<int, int> levelToPalette[] = {{1, 0}, {4, 0}, {7, 0}, {3, 2},
                                                  {6, 2}, {5, 1}, {0, 2}, {-1, 1}};
    for (auto [level, palette] : levelToPalette)
        EXPECT_EQ(data.Palette(level).m_levelThreshold, palette) << "level " << level;
    Tarvo::Level& second = data.m_level[1];
    second.m_color2 = {0, 1, 0, 1};
    second.m_colorIndestructible = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(data.Palette(5).ColorOf(1), second.m_color2);
    EXPECT_EQ(data.Palette(5).ColorOf(2), second.m_colorIndestructible);
    // Indices from 2 upwards share the indestructible colour, so a large one does not read past
    // the palette.
    EXPECT_EQ(data.Palette(5).ColorOf(7), second.m_colorIndestructible);
}

TEST(GameDataTest, SkinSpritesAreFoundByTheirTwoDigitName) {
    EXPECT_EQ(GameData::SkinSpriteName(7), "skin_07");
    EXPECT_EQ(GameData::SkinSpriteName(21), "skin_21");
    // Two digits are a minimum, so longer numbers are not cut.
    EXPECT_EQ(GameData::SkinSpriteName(123), "skin_123");
    GameData data;
    for (const char* name : {"skin_01", "skin_03", "skin_03"})
        data.m_skinAtlas_Sprite.push_back(
            std::make_shared<Engine::Sprite>(name, nullptr, Engine::Rect{0, 0, 1, 1}));
    // An empty slot in front must be skipped by the search. It also moves the sprites up by one,
    // which puts the first "skin_03" at index 2.
    data.m_skinAtlas_Sprite.insert(data.m_skinAtlas_Sprite.begin(), nullptr);
    EXPECT_EQ(data.SkinSprite(3), data.m_skinAtlas_Sprite[2]);  // the first of that name
    EXPECT_EQ(data.SkinSprite(99), nullptr);
}

}  // namespace
