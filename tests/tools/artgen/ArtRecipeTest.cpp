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

    void Write(const std::string& text) { std::ofstream(path) << text; }

    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tarvo-recipes-" + std::to_string(::getpid()) + ".json");
};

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

TEST_F(ArtRecipeTest, BadRecipesNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write(c.json);
        try {
            ArtRecipe::Read(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("'") + c.field + "'"),
                      std::string::npos)
                << error.what();
        }
    }
    // A picture is written under the asset root, never outside it.
    Write(R"({"pictures": [{"file": "../../etc/a.png", "size": [4, 4]}]})");
    EXPECT_THROW(ArtRecipe::Read(path), std::runtime_error);
}

}  // namespace
