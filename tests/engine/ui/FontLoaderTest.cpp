/*
 * Writes small .font files into a temporary asset tree and loads them through Resources, once as a
 * plain font and once as a distance-field asset with a material. Good files are checked for the
 * face they lead to. Damaged ones must throw an error that carries both the file and the faulty
 * field, whereas a file that does not exist gives null.
 */
#include "engine/ui/FontLoader.h"

#include <filesystem>

#include "engine/assets/AssetFilesTest.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/UiAssets.h"

namespace {

using Engine::Font;
using Engine::Resources;
using Engine::SdfFontAsset;

class FontLoaderTest : public AssetFilesTest {
protected:
    FontLoaderTest() {
        Engine::RegisterRenderAssets();  // the fonts' shaders
        Engine::RegisterUiAssets();
        // A stub with empty vertex and fragment sections is enough for the fonts' material to find
        // its shader.
        Write("shaders/SdfText.glsl", "#ifdef VERTEX\n#endif\n#ifdef FRAGMENT\n#endif\n");
    }
};

TEST_F(FontLoaderTest, AFontFileNamesAnInstalledFamilyOrAFontOfTheAssetTree) {
    Write("Fonts/Mono.font", R"({"family": "DejaVu Sans Mono"})");
    std::shared_ptr<Font> mono = Resources::Load<Font>("Fonts/Mono");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Name(), "DejaVu Sans Mono");
    std::shared_ptr<SdfFontAsset> sdf = Resources::Load<SdfFontAsset>("Fonts/Mono");
    ASSERT_TRUE(sdf);
    // The pointers are compared, so both kinds of asset must share one loaded font and not hold a
    // copy each.
    EXPECT_EQ(sdf->GetFont(), mono);
    // The asset is named after its file, while the font above carries its family's name.
    EXPECT_EQ(sdf->Name(), "Mono");
    EXPECT_TRUE(sdf->SharedMaterial()->GetShader());

    // A weight picks a face of the family.
    Write("Fonts/Heavy.font", R"({"family": "DejaVu Sans", "weight": 700})");
    EXPECT_EQ(Resources::Load<Font>("Fonts/Heavy")->Path().filename(), "DejaVuSans-Bold.ttf");

    // A font file shipped in the asset tree, with its own distance-field settings.
    std::filesystem::copy_file(Engine::FontLocator::Find(), root / "Fonts/Body.ttf");
    // "file" is a path in the asset tree without its extension, and it leads to the Body.ttf
    // copied there.
    Write("Fonts/Body.font", R"({"file": "Fonts/Body", "samplingSize": 32, "spread": 4})");
    std::shared_ptr<SdfFontAsset> body = Resources::Load<SdfFontAsset>("Fonts/Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetFont()->Path(), root / "Fonts/Body.ttf");

    EXPECT_FALSE(Resources::Load<Font>("Fonts/None"));
    EXPECT_FALSE(Resources::Load<SdfFontAsset>("Fonts/None"));
}

TEST_F(FontLoaderTest, ADamagedFontFileNamesTheFileAndTheField) {
    // This file exists but holds no font, which sets it apart from the case of a missing one.
    Write("Fonts/Torn.ttf", "not a font");
    struct Case {
        const char* json;
        const char* field;
    };
    // A file must name a family or a font file, but not both, and the path may not leave the tree.
    // The other rows have values out of range, a value of the wrong type, a shader that is not
    // there, and "size", which is refused under its own name.
    const Case cases[] = {
        {R"({})", "family"},
        {R"({"family": "DejaVu Sans", "file": "Fonts/Torn"})", "family"},
        {R"({"file": "Fonts/Missing"})", "file"},
        {R"({"file": "../Fonts/Torn"})", "file"},
        {R"({"file": "Fonts/Torn"})", "file"},
        {R"({"family": "DejaVu Sans", "samplingSize": 4})", "samplingSize"},
        {R"({"family": "DejaVu Sans", "spread": 40})", "spread"},
        {R"({"family": "DejaVu Sans", "shader": "shaders/None"})", "shader"},
        {R"({"family": "DejaVu Sans", "size": 12})", "size"},
        {R"({"family": "DejaVu Sans", "weight": 0})", "weight"},
        {R"({"family": "DejaVu Sans", "weight": "bold"})", "weight"},
    };
    // A name of its own for each case, F0 to F10, keeps an earlier load from answering for a later
    // one.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].json);
        const std::string name = "Fonts/F" + std::to_string(i);
        Write(name + ".font", cases[i].json);
        try {
            Resources::Load<SdfFontAsset>(name);
            // Returning null would end here too: a damaged file has to throw.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.File(), name + ".font");
            EXPECT_EQ(error.Field(), cases[i].field) << error.what();
        }
    }
}

}  // namespace
