/*
 * Writes small JSON files into a temporary folder and reads them back through the palette,
 * background and ink readers. The first test checks that values arrive in the right fields, and
 * the second that damaged or missing input ends in a std::runtime_error. For the palette file the
 * message must also name the file and, where there is one, the field.
 */
#include "tools/palettecheck/PaletteSource.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace {

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path reaches a reader. Opening it truncates, so a test can reuse one name for case
// after case.
std::filesystem::path Write(const TemporaryFolder& folder, const char* name, const char* text) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << text;
    return path;
}

TEST(PaletteSourceTest, ReadsThePalettesTheCameraBackgroundAndTheMarkersInk) {
    TemporaryFolder folder("palettecheck");
    const auto palettes = PaletteCheck::ReadPalettes(Write(
        folder, "GameData.json",
        R"({"type": "GameData", "m_level": [{"m_color1": [1, 0.5, 0, 1], "m_color2": [0, 0, 1, 1],
            "m_colorIndestructible": [1, 1, 1, 1]}], "m_patterns": []})"));
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].m_color1, (Engine::Color{1, 0.5f, 0, 1}));
    // The camera and the controller sit on the second and third objects, after one whose component
    // has no fields, so the readers must search by component type.
    const std::filesystem::path scene =
        Write(folder, "Game.scene",
              R"({"objects": [{"id": 1, "components": [{"type": "AudioListener"}]},
            {"id": 2, "components": [{"type": "Camera", "fields": {"m_backgroundColor": [0.1, 0.2, 0.3, 1]}}]},
            {"id": 3, "components": [{"type": "GameController", "fields": {"m_levelNextInk": [0.2, 0.1, 0, 1]}}]}]})");
    EXPECT_EQ(PaletteCheck::ReadBackground(scene), (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(PaletteCheck::ReadMarkerInk(scene), (Engine::Color{0.2f, 0.1f, 0, 1}));
}

TEST(PaletteSourceTest, DamagedFilesAreRefusedNamingFileAndField) {
    TemporaryFolder folder("palettecheck");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The expected texts include the quote that closes the field name, so the end of the name is
    // checked too. The unfinished "{" has no field to name, so only the file name is expected.
    const Case gameData[] = {
        {R"({"m_level": []})", "m_level': holds no palette"},
        {R"({"m_patterns": []})", "m_level': is missing"},
        {R"({"m_level": [{"m_color1": "red"}]})", "m_level[0].m_color1"},
        {R"([1, 2])", "m_level': is missing"},
        {"{", "GameData.json"},
    };
    for (const Case& c : gameData) {
        const std::filesystem::path path = Write(folder, "GameData.json", c.text);
        try {
            PaletteCheck::ReadPalettes(path);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("GameData.json"), std::string::npos) << e.what();
        }
    }
    // In turn: no camera at all, a camera without fields, objects that are no array, a root that
    // is no object, and a component type that is no string.
    for (const char* scene :
         {R"({"objects": []})", R"({"objects": [{"components": [{"type": "Camera"}]}]})",
          R"({"objects": 3})", R"([])", R"({"objects": [{"components": [{"type": 5}]}]})"})
        EXPECT_THROW(PaletteCheck::ReadBackground(Write(folder, "Game.scene", scene)),
                     std::runtime_error)
            << scene;
    EXPECT_THROW(PaletteCheck::ReadMarkerInk(Write(
                     folder, "Game.scene",
                     R"({"objects": [{"components": [{"type": "GameController", "fields": {}}]}]})")),
                 std::runtime_error);
    EXPECT_THROW(PaletteCheck::ReadPalettes(folder / "missing.json"), std::runtime_error);
}

}  // namespace
