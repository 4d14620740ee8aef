/*
 * Feeds small hand-made palettes to the palette measurements and checks the problems that come
 * back. Measure takes one palette with a background and an ink colour, and Report takes a list of
 * palettes and adds a printed table. One palette that passes is the baseline, and the failing
 * cases are made by changing its colours or the ink. Messages are matched by a part of their text,
 * so the measured figures in them may shift without breaking a test.
 */
#include "tools/palettecheck/PaletteReport.h"

#include <gtest/gtest.h>

namespace {

using PaletteCheck::Measure;

Tarvo::Level Palette(Engine::Color ball1, Engine::Color ball2, Engine::Color hole) {
    Tarvo::Level palette;
    palette.m_color1 = ball1;
    palette.m_color2 = ball2;
    palette.m_colorIndestructible = hole;
    return palette;
}

constexpr Engine::Color kNight{0.03f, 0.03f, 0.07f, 1};
constexpr Engine::Color kYellow{1, 0.8f, 0.2f, 1}, kBlue{0.25f, 0.5f, 1, 1};
constexpr Engine::Color kWhite{0.95f, 0.98f, 1, 1};

TEST(PaletteReportTest, AYellowAndBlueBallsWithAWhiteHolePass) {
    const PaletteCheck::PaletteFigures figures = Measure(Palette(kYellow, kBlue, kWhite), kNight, kNight);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(figures.problems.empty()) << figures.problems.front();
    ASSERT_EQ(figures.visions.size(), 4u);
    for (const PaletteCheck::VisionFigures& f : figures.visions) {
        EXPECT_GT(f.balls, 50);
        EXPECT_GE(f.marker, f.contrast);  // on the night: the balls alone, without the hole
    }
}

TEST(PaletteReportTest, EachLimitIsReportedWithTheVisionThatBreaksIt) {
    struct Case {
        const char* name;
        Tarvo::Level palette;
        const char* expected;
        // Cases that give no ink use the night colour, so only the last one tests the ink.
        Engine::Color ink = kNight;
    };
    const Case cases[] = {
        {"red and green balls", Palette({0.9f, 0.25f, 0.2f, 1}, {0.35f, 0.75f, 0.2f, 1}, kWhite),
         "red/green pair"},
        {"balls that merge without red cones",
         Palette({0.9f, 0.25f, 0.2f, 1}, {0.4f, 0.55f, 0.1f, 1}, kWhite),
         "protanopia: the balls are"},
        {"a hole as yellow as a ball", Palette(kYellow, kBlue, {1, 0.85f, 0.3f, 1}),
         "normal: the hole colour is"},
        {"a ball lost in the night", Palette(kYellow, {0.15f, 0.1f, 0.4f, 1}, kWhite),
         "normal: a colour has a contrast of"},
        {"a number as light as the blue ball's marker", Palette(kYellow, kBlue, kWhite),
         "normal: the next level's number has a contrast of", {0.6f, 0.7f, 1, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Measure(c.palette, kNight, c.ink).problems;
        // One palette may break several limits under several visions, so a match anywhere in the
        // list is enough.
        bool found = false;
        for (const std::string& problem : problems)
            found |= problem.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": no problem reads \"" << c.expected << "\"";
    }
}

TEST(PaletteReportTest, TheReportNamesThePaletteOfEachProblem) {
    const PaletteCheck::PaletteReport report = PaletteCheck::Report(
        {Palette(kYellow, kBlue, kWhite), Palette(kYellow, kYellow, kWhite)}, kNight, kNight);
    // With an empty list the loop below would pass without checking a thing, so the test stops
    // here.
    ASSERT_FALSE(report.problems.empty());
    // The first palette is the one that passes, so each problem must come from the second, whose
    // balls are both yellow. Palettes count from 1, and rfind with position 0 tests only the start
    // of the text.
    for (const std::string& problem : report.problems)
        EXPECT_EQ(problem.rfind("palette 2: ", 0), 0u) << problem;
    EXPECT_NE(report.table.find("tritanopia"), std::string::npos);
}

TEST(PaletteReportTest, RedAndGreenHuesAreTheUsualBands) {
    // 20 and 350 are both red because the band runs through 0 degrees.
    EXPECT_TRUE(PaletteCheck::IsRedHue(20));
    EXPECT_TRUE(PaletteCheck::IsRedHue(350));
    EXPECT_FALSE(PaletteCheck::IsRedHue(333));  // magenta
    EXPECT_FALSE(PaletteCheck::IsRedHue(60));   // orange
    EXPECT_TRUE(PaletteCheck::IsGreenHue(135));
    EXPECT_FALSE(PaletteCheck::IsGreenHue(90));   // yellow
    EXPECT_FALSE(PaletteCheck::IsGreenHue(220));  // cyan
}

}  // namespace
