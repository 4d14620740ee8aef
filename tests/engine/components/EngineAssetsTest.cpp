/*
 * Checks that scene files can name sprites, materials, clips, fonts and enum values as strings in
 * component fields. The fixture registers the component and asset types and writes a small set of
 * assets; Load then writes a scene, registers a builder for it and loads it through the scene
 * manager. One test reads the built components back field by field. The other expects each bad
 * name to come out of Load as an AssetError that tells the object and the field.
 */
#include "engine/components/EngineAssets.h"

#include "engine/assets/AssetFilesTest.h"
#include "engine/components/EngineComponents.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using Engine::GameObject;

class EngineAssetsTest : public AssetFilesTest {
protected:
    EngineAssetsTest() {
        // Both registrations come before any Load, because the type names and asset names in a
        // scene file can only be resolved once their types are known.
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Instance());
        Engine::RegisterEngineAssets();
        Engine::Texture white("white", 8, 8);
        white.Fill(Engine::Color::White());
        // SavePng overwrites this empty file on the next line, so Ball.png ends up as the white 8
        // x 8 picture.
        Write("Sprites/Ball.png", "");
        Engine::ImageFile::SavePng(white, (root / "Sprites/Ball.png").string());
        Engine::ImageFile::SavePng(white, (root / "Sprites/Dot.png").string());
        // The atlas lists its sprites by resource name, without a file extension. Its own resource
        // name is Sprites/Sprites, which is why the scenes below address its entries as
        // Sprites/Sprites/Ball and Sprites/Sprites/Dot.
        Write("Sprites/Sprites.atlas", R"({"sprites": ["Sprites/Ball", "Sprites/Dot"]})");
        // The material below names its shader as Sprite, and this file supplies it. Both stage
        // blocks are empty, since the tests read fields and draw nothing.
        Write("shaders/Sprite.glsl", "#ifdef VERTEX\n#endif\n#ifdef FRAGMENT\n#endif\n");
        Write("shaders/SdfText.glsl", "#ifdef VERTEX\n#endif\n#ifdef FRAGMENT\n#endif\n");
        Write("Materials/Additive.material", R"({"shader": "Sprite", "blend": "Additive"})");
        Write("Animations/Pulse.anim",
              R"({"wrap": "Loop", "curves": [{"property": "Alpha", "keys": [[0, 1], [1, 0]]}]})");
        // The file is called Mono and the family DejaVu Sans Mono; the first test tells the two
        // names apart.
        Write("Fonts/Mono.font", R"({"family": "DejaVu Sans Mono", "samplingSize": 32})");
    }

    // Goes the whole way from JSON text to a live scene. An error in a field leaves this function
    // as an exception, which the test of bad names relies on.
    void Load(const std::string& name, const std::string& json) {
        Write("Scenes/" + name + ".scene", json);
        auto file = Engine::Resources::Load<Engine::SceneFile>("Scenes/" + name);
        // The builder captures the file by value: it stays registered after this function returns,
        // when a reference to the local would dangle.
        Engine::SceneManager::RegisterScene(name,
                                            [file](Engine::Scene& scene) { file->Build(scene); });
        Engine::SceneManager::LoadScene(name);
    }
};

TEST_F(EngineAssetsTest, SceneFilesNameAssetsByResourceNameAndEnumValuesByName) {
    // Sprites are reached in two ways here: Sprites/Ball is the picture file itself, while
    // Sprites/Sprites/Dot is the entry Dot inside the atlas.
    Load("Menu", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {
        "m_clearFlags": "Depth", "m_renderingPath": "Deferred"}}]},
      {"name": "Ball", "components": [
        {"type": "SpriteRenderer", "fields": {"m_sprite": "Sprites/Ball",
                                              "m_material": "Materials/Additive"}},
        {"type": "ParticleSystem", "fields": {"m_sprite": "Sprites/Sprites/Dot",
                                              "m_simulationSpace": "World"}},
        {"type": "AnimationPlayer", "fields": {"m_clip": "Animations/Pulse"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
         "fields": {"m_uiScaleMode": "ScaleWithScreenSize"}},
         {"type": "GridLayoutGroup", "fields": {"m_constraint": "FixedColumnCount",
                                                "m_childAlignment": "MiddleCenter"}}],
       "children": [
         {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image",
           "fields": {"m_sprite": "Sprites/Sprites/Ball", "m_type": "Filled",
                      "m_fillMethod": "Vertical"}}]},
         {"name": "Bar", "components": [{"type": "RectTransform"},
           {"type": "Slider", "fields": {"m_direction": "TopToBottom"}}]},
         {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text",
           "fields": {"m_text": "Tarvo", "m_font": "Fonts/Mono", "m_alignment": "LowerRight"}}]},
         {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "SdfText",
           "fields": {"m_text": "12", "m_font": "Fonts/Mono"}}]}]}
    ]})");

    auto& camera = *GameObject::Find("Camera")->GetComponent<Engine::Camera>();
    EXPECT_EQ(camera.m_clearFlags, Engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera.m_renderingPath, Engine::RenderingPath::Deferred);

    GameObject& ball = *GameObject::Find("Ball");
    auto& sprite = *ball.GetComponent<Engine::SpriteRenderer>();
    // Stops the test on a missing sprite, because the next check reads through the pointer.
    ASSERT_TRUE(sprite.m_sprite);
    EXPECT_EQ(sprite.m_sprite->Name(), "Ball");
    EXPECT_EQ(sprite.m_material->Blend(), Engine::BlendMode::Additive);
    // Loaded once more by name to compare the scene's sprites with the atlas's own entries. The
    // checks hold only if the scene and this call got their sprites from the same loaded atlas.
    auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("Sprites/Sprites");
    auto& particles = *ball.GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(particles.m_sprite, atlas->Find("Dot"));
    EXPECT_EQ(particles.m_simulationSpace, Engine::SimulationSpace::World);
    EXPECT_EQ(ball.GetComponent<Engine::AnimationPlayer>()->m_clip->Wrap(),
              Engine::AnimationWrap::Loop);

    GameObject& canvas = *GameObject::Find("Canvas");
    EXPECT_EQ(canvas.GetComponent<Engine::CanvasScaler>()->m_uiScaleMode,
              Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto& grid = *canvas.GetComponent<Engine::GridLayoutGroup>();
    EXPECT_EQ(grid.m_constraint, Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.m_childAlignment, Engine::Alignment::MiddleCenter);
    auto& image = *GameObject::Find("Fill")->GetComponent<Engine::Image>();
    EXPECT_EQ(image.m_sprite, atlas->Find("Ball"));
    EXPECT_EQ(image.m_type, Engine::Image::Type::Filled);
    EXPECT_EQ(image.m_fillMethod, Engine::Image::FillMethod::Vertical);
    EXPECT_EQ(GameObject::Find("Bar")->GetComponent<Engine::Slider>()->m_direction,
              Engine::Slider::Direction::TopToBottom);
    auto& title = *GameObject::Find("Title")->GetComponent<Engine::Text>();
    ASSERT_TRUE(title.m_font);
    EXPECT_EQ(title.m_font->Name(), "DejaVu Sans Mono");
    EXPECT_EQ(title.m_alignment, Engine::Alignment::LowerRight);
    // Fonts/Mono is the name given in both text fields, but the asset differs with the component:
    // Text got the font itself, named by its family, and SdfText gets an SDF font named after the
    // file, which wraps that same font.
    auto& score = *GameObject::Find("Score")->GetComponent<Engine::SdfText>();
    ASSERT_TRUE(score.m_font);
    EXPECT_EQ(score.m_font->GetFont(), title.m_font);  // one face for both kinds of text
    EXPECT_EQ(score.m_font->Name(), "Mono");
}

TEST_F(EngineAssetsTest, AnUnknownEnumNameOrAssetIsAnErrorOfTheField) {
    struct Case {
        const char* component;
        const char* field;
    };
    // Each case pairs the JSON of one component with the field the error must name, written as
    // Type.field. They cover two unknown enum names, a sprite missing from an atlas that does
    // exist, and a font that was never written.
    const Case cases[] = {
        {R"({"type": "Image", "fields": {"m_type": "Sliced9"}})", "Image.m_type"},
        {R"({"type": "Camera", "fields": {"m_clearFlags": "Skybox"}})", "Camera.m_clearFlags"},
        {R"({"type": "SpriteRenderer", "fields": {"m_sprite": "Sprites/Sprites/Nope"}})",
         "SpriteRenderer.m_sprite"},
        {R"({"type": "Text", "fields": {"m_font": "Fonts/None"}})", "Text.m_font"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        try {
            // The counter gives each case its own scene name, Bad0 to Bad3, so none meets a file
            // or registration left by an earlier one. The component text is set between a fixed
            // head and tail, which makes a scene with the single object A.
            Load("Bad" + std::to_string(n++),
                 std::string(R"({"objects": [{"name": "A", "components": [)") + c.component +
                     "]}]}");
            // Reached only when Load did not throw. An exception of another type passes the
            // handler below and fails the test through GoogleTest.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.ObjectPath(), "A");
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
    }
}

}  // namespace
