/*
 * Loads shaders, sprites, atlases, materials and clips through Resources. The first test writes
 * small shader files, good and damaged, into a temporary root; the second turns to the game's own
 * asset folder. That one pins names, counts, sizes and the links between assets, so adding or
 * removing a sprite, skin, material or shader means updating it as well.
 */
#include "engine/render/RenderAssets.h"

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "RenderAssetFiles.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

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
    // The file itself contains `#ifdef FRAGMENT` but no `#define`, so finding one shows that
    // StageSource put it in to switch on the wanted block.
    EXPECT_NE(tint->StageSource(Engine::ShaderStage::Fragment, {}).find("#define FRAGMENT"),
              std::string::npos);
    // A second load gives the same object, not an equal copy; the material checks below compare
    // shader pointers on the strength of this.
    EXPECT_EQ(Resources::Load<Shader>("shaders/Tint"), tint);
    // A missing file gives null, while one that is there but unusable throws, as the next two do.
    EXPECT_FALSE(Resources::Load<Shader>("shaders/None"));

    Write("shaders/Half.glsl", "#ifdef VERTEX\nvoid main() {}\n#endif\n");
    try {
        Resources::Load<Shader>("shaders/Half");
        ADD_FAILURE() << "loaded a shader without a fragment stage";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "shaders/Half.glsl");
        EXPECT_NE(error.Detail().find("FRAGMENT"), std::string::npos) << error.what();
    }
    // Cut short inside its fragment part: both markers are there, one block never closes.
    Write("shaders/Cut.glsl",
          "#ifdef VERTEX\nvoid main() {}\n#endif\n"
          "#ifdef FRAGMENT\n#  if defined(GLOW)\n#endif\nvoid main() {");
    // The text opens three blocks and closes two. The inner one is spelled `#  if`, with spaces; a
    // count that overlooked it would find two of each and let the file pass.
    try {
        Resources::Load<Shader>("shaders/Cut");
        ADD_FAILURE() << "loaded a shader cut short";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(error.Detail().find("#endif"), std::string::npos) << error.what();
    }
}

// The committed game assets: every file of a render type loads, and the ones the game's scene
// files and data name have what those files expect.
TEST_F(RenderAssetFiles, TheGamesRenderAssetsLoad) {
    // Replaces the fixture's temporary root, so it has to come before the first load. The path is
    // a macro that the build must define.
    Resources::SetRoot(TARVO_ASSETS_DIR);
    // This list has to be complete: its size is compared below with the number of sprites found in
    // the folder, so a new picture fails the test until it is named here.
    const std::vector<std::string> sprites{
        "Sprites/Ball",          "Sprites/BallGlow",      "Sprites/Ring",
        "Sprites/Bar",           "Sprites/Dot",           "Sprites/Grid",
        "Sprites/BarFill",       "Sprites/RoundedRect",   "Sprites/Hand",
        "Sprites/BarTrack",      "Sprites/ShockWave",     "Sprites/ToggleBack",
        "Sprites/IconSound",     "Sprites/IconSoundOff",  "Sprites/IconVibration",
        "Sprites/IconVibrationOff", "Sprites/WatchAd",    "Sprites/CountdownRing",
        "Sprites/Star",          "Sprites/IconCollection", "Sprites/IconVideo",
        "Sprites/IconClose",     "Sprites/IconBack",      "Sprites/IconCheck",
        "Sprites/IconLock",      "Sprites/IconHome",      "Sprites/IconPause"};
    // The progress bar's pictures are drawn at twice the density, for sharp round ends.
    const std::set<std::string> dense{"Sprites/BarTrack", "Sprites/BarFill"};
    for (const std::string& name : sprites) {
        std::shared_ptr<Engine::Sprite> sprite = Resources::Load<Engine::Sprite>(name);
        ASSERT_TRUE(sprite) << name;
        // At 200 pixels per unit a picture covers half the length it would at 100, so the dense
        // ones need twice the pixels for the same size on screen.
        EXPECT_EQ(sprite->PixelsPerUnit(), dense.contains(name) ? 200 : 100) << name;
    }
    for (const std::string& name : dense)
        EXPECT_EQ(Resources::Load<Engine::Sprite>(name)->Border(), Engine::Vector4(18, 0, 18, 0))
            << name;
    EXPECT_EQ(Resources::Load<Engine::Sprite>("Sprites/Bar")->PixelRect().Size(),
              Engine::Vector2(32, 512));
    // Loaded as a Texture this time: one picture serves both as a sprite and as the texture under
    // it.
    EXPECT_EQ(Resources::Load<Engine::Texture>("Sprites/Grid")->Wrap(), Engine::WrapMode::Repeat);
    EXPECT_GT(Resources::Load<Engine::Sprite>("Sprites/RoundedRect")->Border().x, 0);
    EXPECT_EQ(Resources::LoadAll<Engine::Sprite>("Sprites").size(), sprites.size());

    auto skins = Resources::Load<Engine::SpriteAtlas>("Skins/Skins");
    ASSERT_TRUE(skins);
    EXPECT_EQ(skins->Sprites().size(), 27u);
    // Skin numbers start at 1 and are padded to two digits: skin_01 to skin_27.
    for (int id = 1; id <= 27; ++id) {
        const std::string name = fmt::format("skin_{:02}", id);
        // A sprite inside an atlas is addressed by the atlas's path followed by the sprite's name.
        std::shared_ptr<Engine::Sprite> skin =
            Resources::Load<Engine::Sprite>("Skins/Skins/" + name);
        ASSERT_TRUE(skin) << name;
        // The skins are cut from the atlas's one texture, which is what lets sprites share a draw
        // call.
        EXPECT_EQ(skin->GetTexture(), skins->GetTexture());
        EXPECT_EQ(skin->PixelRect().Size(), Engine::Vector2(128, 128));
    }

    auto additive = Resources::Load<Engine::Material>("Materials/Additive");
    ASSERT_TRUE(additive);
    EXPECT_EQ(additive->Blend(), Engine::BlendMode::Additive);
    EXPECT_EQ(additive->GetShader(), Resources::Load<Shader>("shaders/Sprite"));
    auto cell = Resources::Load<Engine::Material>("Materials/SkinCell");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->HasProperty("_Effect"));
    EXPECT_EQ(cell->GetShader(), Resources::Load<Shader>("shaders/Sprite"));
    // Without a folder LoadAll searches the whole root, so these two must be the only materials in
    // the game.
    EXPECT_EQ(Resources::LoadAll<Engine::Material>().size(), 2u);
    EXPECT_EQ(Resources::LoadAll<Shader>("shaders").size(), 4u);
    // No clip is named here: whichever ones the root holds must load and have some length.
    for (const auto& clip : Resources::LoadAll<Engine::AnimationClip>())
        EXPECT_GT(clip->Length(), 0);
}

}  // namespace
