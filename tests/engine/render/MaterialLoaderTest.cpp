/*
 * Checks how a JSON `.material` file under a temporary asset root becomes a `Material`, and what a
 * damaged one reports. The fixture first writes two shaders and a picture for the materials to
 * refer to. A test body then writes its own material files and loads them through `Resources` by
 * path without the extension. The damaged files go through `ExpectError`, which compares the file
 * and the field that the thrown `AssetError` carries.
 */
#include "engine/render/MaterialLoader.h"

#include "RenderAssetFiles.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Resources;

// Both stage blocks are needed, because a shader file without one of them fails to load and would
// take the material down with it.
constexpr const char* kShader =
    "#ifdef VERTEX\nvoid main() {}\n#endif\n"
    "#ifdef FRAGMENT\nvoid main() {}\n#endif\n";

class MaterialLoaderTest : public RenderAssetFiles {
protected:
    // The base constructor has already registered the render asset types and googletest builds a
    // new fixture for each test, so these files are in place before a test body runs.
    MaterialLoaderTest() {
        Write("shaders/Glow.glsl", kShader);
        Write("Effects/Wave.glsl", kShader);
        WritePng("Sprites/Dot.png", 4, 4, Color::White());
    }
};

TEST_F(MaterialLoaderTest, AMaterialHasItsShaderBlendPropertiesAndKeywords) {
    // The data holds three edge cases: a float of 0, a colour with three components and a keyword
    // listed twice. They come out as a property that exists, a colour with alpha 1, and a keyword
    // list without the repeat, in first-seen order.
    Write("Materials/Glow.material", R"({"shader": "Glow", "blend": "Additive",
        "textures": {"_NoiseTex": "Sprites/Dot"}, "floats": {"_Power": 2.5, "_Spread": 0},
        "colors": {"_GlowColor": [0, 1, 0.5, 0.25], "_Tint": [1, 0, 0]},
        "keywords": ["GLOW_ON", "SOFT", "GLOW_ON"]})");
    std::shared_ptr<Material> glow = Resources::Load<Material>("Materials/Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->Name(), "Glow");
    ASSERT_TRUE(glow->GetShader());
    // Comparing pointers shows that the bare name "Glow" was looked up in `shaders/` and gave the
    // same shared shader as its full path.
    EXPECT_EQ(glow->GetShader(), Resources::Load<Engine::Shader>("shaders/Glow"));
    EXPECT_EQ(glow->Blend(), Engine::BlendMode::Additive);
    EXPECT_EQ(glow->GetTexture("_NoiseTex"), Resources::Load<Engine::Texture>("Sprites/Dot").get());
    EXPECT_EQ(glow->GetFloat("_Power"), 2.5f);
    // The value of `_Spread` is 0, so reading it could not prove that it was stored; asking for
    // the property does.
    EXPECT_TRUE(glow->HasProperty("_Spread"));
    EXPECT_EQ(glow->GetColor("_GlowColor"), (Color{0, 1, 0.5f, 0.25f}));
    EXPECT_EQ(glow->GetColor("_Tint"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(glow->Keywords(), (std::vector<std::string>{"GLOW_ON", "SOFT"}));
    EXPECT_EQ(Resources::Load<Material>("Materials/Glow"), glow);  // shared

    // A shader named with its folder; no shader at all draws with the device's sprite shader.
    Write("Materials/Wave.material", R"({"shader": "Effects/Wave"})");
    EXPECT_EQ(Resources::Load<Material>("Materials/Wave")->GetShader()->Name(), "Wave");
    Write("Materials/Plain.material", "{}");
    std::shared_ptr<Material> plain = Resources::Load<Material>("Materials/Plain");
    EXPECT_FALSE(plain->GetShader());
    EXPECT_EQ(plain->Blend(), Engine::BlendMode::Alpha);
    EXPECT_TRUE(plain->Keywords().empty());

    // An absent file gives null, while a file that exists but is damaged throws, as the next test
    // shows.
    EXPECT_FALSE(Resources::Load<Material>("Materials/None"));
}

TEST_F(MaterialLoaderTest, ADamagedMaterialNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The field is a path into the JSON: a dot steps into an object, as in `floats._Power`, and
    // brackets index an array from 0, as in `keywords[1]`. Misspelt keys such as `shadr` are
    // errors too. Text that does not parse has no field to name, so the last row expects an empty
    // one.
    const Case cases[] = {
        {R"({"shader": "Missing"})", "shader"},
        {R"({"shader": "Effects/Missing"})", "shader"},
        {R"({"blend": "Multiply"})", "blend"},
        {R"({"textures": {"_MainTex": "Sprites/None"}})", "textures._MainTex"},
        {R"({"textures": {"_MainTex": 3}})", "textures._MainTex"},
        {R"({"textures": ["Sprites/Dot"]})", "textures"},
        {R"({"floats": {"_Power": "high"}})", "floats._Power"},
        {R"({"floats": {"x; discard": 1}})", "floats.x; discard"},
        {R"({"colors": {"_Tint": [1, 0]}})", "colors._Tint"},
        {R"({"keywords": ["GLOW_ON", "A\nB"]})", "keywords[1]"},
        {R"({"keywords": "GLOW_ON"})", "keywords"},
        {R"({"shadr": "Glow"})", "shadr"},
        {R"({"shader": )", ""},
    };
    // The row index goes into the name, so row 0 is read from `Materials/M0.material` and no row
    // can get the cached result of another.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "Materials/M" + std::to_string(i);
        Write(name + ".material", cases[i].json);
        ExpectError<Material>(name, name + ".material", cases[i].field);
    }
}

}  // namespace
