/*
 * Checks that JSON picture recipes are read, drawn and rejected as intended. Each test writes its
 * recipe text to a temporary file and passes that file to ArtRecipe::Read. Good recipes are then
 * rendered and compared pixel by pixel, while bad ones must make Read itself throw, before
 * anything is drawn. For most bad recipes the message must also give the path of the offending
 * field.
 */
#include "tools/artgen/ArtRecipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"

namespace {

using ArtGen::ArtRecipe;

class ArtRecipeTest : public ::testing::Test {
protected:
    ~ArtRecipeTest() override { std::filesystem::remove(path); }

    // The temporary stream closes at the end of the statement, so the text is on disk before Read
    // opens the file. Opening also truncates, which lets one test write many recipes in turn.
    void Write(const std::string& text) { std::ofstream(path) << text; }

    // The process id keeps test processes that run side by side from overwriting each other's
    // recipe.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tarvo-recipes-" + std::to_string(::getpid()) + ".json");
};

// The order shows in the pixels: the group's black fill goes down first, then the white half
// covers the left two of the four columns. Painted the other way round, the fill would hide the
// half and pixel (0, 0) would be black.
TEST_F(ArtRecipeTest, PicturesUseTheirGroupsFirstThenTheirOwnLayers) {
    Write(R"({"groups": {"base": [{"shape": "fill", "value": 0}]},
              "pictures": [{"file": "A/b.png", "size": [4, 2], "use": ["base"],
                            "layers": [{"shape": "half", "value": 1}]}]})");
    ArtRecipe recipe = ArtRecipe::Read(path);
    ASSERT_EQ(recipe.pictures.size(), 1u);
    std::shared_ptr<Engine::Texture> picture = recipe.Render(recipe.pictures[0]);
    EXPECT_EQ(picture->Width(), 4);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(picture->GetPixel(0, 0), Engine::Color::White());  // the half over the base
    EXPECT_EQ(picture->GetPixel(3, 0), Engine::Color::Black());  // the base alone
}

TEST_F(ArtRecipeTest, ColourPicturesKeepTheirColoursAndScaleOneDesignToEachSize) {
    Write(R"({"groups": {"dot": [{"shape": "disc", "radius": 2.5, "color": [1, 0.5, 0]}]},
              "pictures": [{"file": "a.png", "size": [8, 8], "encoding": "color", "use": ["dot"]},
                           {"file": "b.png", "size": [16, 16], "encoding": "color", "scale": 2,
                            "use": ["dot"]}]})");
    ArtRecipe recipe = ArtRecipe::Read(path);
    // Green is 0.5 in the recipe but is held in 8 bits: 0.5 x 255 = 127.5, rounded up to 128.
    // Comparing with a plain 0.5 would fail.
    const Engine::Color orange{1, 128 / 255.0f, 0, 1};
    std::shared_ptr<Engine::Texture> small = recipe.Render(recipe.pictures[0]);
    std::shared_ptr<Engine::Texture> large = recipe.Render(recipe.pictures[1]);
    EXPECT_EQ(small->GetPixel(4, 4), orange);
    EXPECT_EQ(large->GetPixel(8, 8), orange);
    // About 3.5 pixels from the centre: outside the small disc, inside the one twice its size.
    EXPECT_EQ(small->GetPixel(4, 7).a, 0);
    // Scale 2 turns the radius of 2.5 into 5 pixels, so a point 3.5 pixels out is well inside.
    EXPECT_EQ(large->GetPixel(8, 11), orange);
}

TEST_F(ArtRecipeTest, BadRecipesNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The rows cover unknown names, misspelt keys, values out of range and lists of the wrong
    // length. A "color" is an error unless the picture's encoding is "color". When such a layer
    // comes from a group, the path names the group's layer and not the picture that uses it.
    const Case cases[] = {
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "layers": [{"shape": "blob"}]}]})",
         "pictures[0].layers[0].shape"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "layers": [{"shape": "disc",
            "radius": 0}]}]})",
         "pictures[0].layers[0].radius"},
        {R"({"pictures": [{"file": "a.png", "size": [4], "layers": []}]})", "pictures[0].size"},
        {R"({"pictures": [{"file": "a.bmp", "size": [4, 4]}]})", "pictures[0].file"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "use": ["none"]}]})",
         "pictures[0].use[0]"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "layers": [{"shap": "disc"}]}]})",
         "pictures[0].layers[0].shap"},
        {R"({"groups": {"g": [{"shape": "star", "count": 0}]}, "pictures": []})",
         "groups.g[0].count"},
        {R"({"images": []})", "images"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "layers": [{"shape": "disc",
            "color": [1, 0, 0]}]}]})",
         "pictures[0].layers[0].color"},
        {R"({"groups": {"g": [{"shape": "fill", "color": [1, 0, 0]}]},
             "pictures": [{"file": "a.png", "size": [4, 4], "use": ["g"]}]})",
         "groups.g[0].color"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "encoding": "color",
            "layers": [{"shape": "fill", "color": [1.5, 0, 0]}]}]})",
         "pictures[0].layers[0].color"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "encoding": "color",
            "layers": [{"shape": "fill", "color": [1, 0]}]}]})",
         "pictures[0].layers[0].color"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "scale": 0}]})", "pictures[0].scale"},
        {R"({"pictures": [{"file": "a.png", "size": [4, 4], "encoding": "rgb"}]})",
         "pictures[0].encoding"},
    };
    // A recipe that is read without an error is recorded as a failure but does not end the loop,
    // so the remaining rows still run; the trace shows which JSON was at fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write(c.json);
        try {
            ArtRecipe::Read(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            // The quotes are part of the search, so a longer path that merely contains the
            // expected one does not match.
            EXPECT_NE(std::string(error.what()).find(std::string("'") + c.field + "'"),
                      std::string::npos)
                << error.what();
        }
    }
    // A picture is written under the asset root, never outside it.
    Write(R"({"pictures": [{"file": "../../etc/a.png", "size": [4, 4]}]})");
    // Only the exception's type is checked here, not the field it names.
    EXPECT_THROW(ArtRecipe::Read(path), std::runtime_error);
}

}  // namespace
