#include "engine/render/RenderAssets.h"

#include "RenderAssetFiles.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Resources;
using Engine::Shader;

TEST_F(RenderAssetFiles, ShadersAreGlslFilesWithBothStages) {
    Write("shaders/Tint.glsl",
          "#ifdef VERTEX\nvoid main() {}\n#endif\n"
          "#ifdef FRAGMENT\nvoid main() {}\n#endif\n");
    std::shared_ptr<Shader> tint = Resources::Load<Shader>("shaders/Tint");
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->Name(), "Tint");
    EXPECT_NE(tint->StageSource(Engine::ShaderStage::Fragment, {}).find("#define FRAGMENT"),
              std::string::npos);
    EXPECT_EQ(Resources::Load<Shader>("shaders/Tint"), tint);
    EXPECT_FALSE(Resources::Load<Shader>("shaders/None"));

    Write("shaders/Half.glsl", "#ifdef VERTEX\nvoid main() {}\n#endif\n");
    try {
        Resources::Load<Shader>("shaders/Half");
        ADD_FAILURE() << "loaded a shader without a fragment stage";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "shaders/Half.glsl");
        EXPECT_NE(error.Detail().find("FRAGMENT"), std::string::npos) << error.what();
    }
}

}  // namespace
