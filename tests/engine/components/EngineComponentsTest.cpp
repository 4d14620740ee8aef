/*
 * Loads one scene file that sets fields on built-in components and checks the values on the live
 * objects. Enums are given here as plain numbers, and masks, colours, curves, gradients, animator
 * layers and object links each have their own JSON form. The file is written first, then
 * registered, loaded by name and read back through GameObject::Find.
 */
#include "engine/components/EngineComponents.h"

#include "engine/assets/AssetFilesTest.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using Engine::GameObject;

TEST_F(AssetFilesTest, SceneFilesSetTheFieldsOfEngineComponents) {
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Instance());
    // Fill carries the id 5 so that the slider on Progress can point m_fillRect at it; objects
    // that nothing refers to go without an id.
    Write("Menu.scene", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {
        "m_orthographicSize": 7.5, "m_clearFlags": 1, "m_cullingMask": 5,
        "m_backgroundColor": [0, 0, 0]}}]},
      {"name": "Ball", "components": [
        {"type": "CircleCollider2D", "fields": {"m_radius": 0.25, "m_offset": [0, 1]}},
        {"type": "ParticleSystem", "fields": {
          "m_simulationSpace": 1, "m_bursts": [{"time": 0.5, "count": 3}],
          "m_colorOverLifetime": {"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]],
                                  "alphaKeys": [[1, 0], [0, 1]]},
          "m_sizeOverLifetime": [[0, 1], [1, 0]]}},
        {"type": "Animator", "fields": {"m_layers": [{"name": "Base",
          "states": [{"name": "Idle", "loop": true}, {"name": "Hit", "next": "Idle"}]}]}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"id": 5, "name": "Fill", "components": [{"type": "RectTransform"},
           {"type": "Image", "fields": {"m_type": 1, "m_fillAmount": 0.5,
                                        "m_color": [1, 1, 1, 0.5]}}]},
         {"name": "Progress", "components": [{"type": "RectTransform", "fields": {
           "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}},
           {"type": "Slider", "fields": {"m_fillRect": 5, "m_value": 0.25}}]}]}
    ]})");
    // Has to come after Write, which puts Menu.scene on disk, and before LoadScene, which asks for
    // the scene by name.
    Engine::SceneFile::RegisterScenes();
    Engine::SceneManager::LoadScene("Menu");

    auto& camera = *GameObject::Find("Camera")->GetComponent<Engine::Camera>();
    EXPECT_EQ(camera.m_orthographicSize, 7.5f);
    EXPECT_EQ(camera.m_clearFlags, Engine::CameraClearFlags::Depth);
    // 5 is binary 101, so bits 0 and 2 are set, which are layers 0 and 2.
    EXPECT_EQ(camera.m_cullingMask, Engine::LayerMask::Of({0, 2}));
    // The file gives three channels only; the match needs the left-out alpha to be filled in as
    // that of Black().
    EXPECT_EQ(camera.m_backgroundColor, Engine::Color::Black());

    GameObject& ball = *GameObject::Find("Ball");
    EXPECT_EQ(ball.GetComponent<Engine::CircleCollider2D>()->m_radius, 0.25f);
    EXPECT_EQ(ball.GetComponent<Engine::CircleCollider2D>()->m_offset, Engine::Vector2(0, 1));
    auto& particles = *ball.GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(particles.m_simulationSpace, Engine::SimulationSpace::World);
    ASSERT_EQ(particles.m_bursts.size(), 1u);
    EXPECT_EQ(particles.m_bursts[0].count, 3);
    // Colour goes from red at 0 to blue at 1 and alpha from 1 to 0, so halfway red, blue and alpha
    // are each 0.5.
    EXPECT_EQ(particles.m_colorOverLifetime.Evaluate(0.5f), (Engine::Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(particles.m_sizeOverLifetime.Evaluate(1), 0);
    auto& animator = *ball.GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator.HasState("Hit"));
    // Idle is the first state listed, and no frame has run yet.
    EXPECT_EQ(animator.CurrentState(), "Idle");

    GameObject& fill = *GameObject::Find("Fill");
    auto& image = *fill.GetComponent<Engine::Image>();
    EXPECT_EQ(image.m_type, Engine::Image::Type::Filled);
    EXPECT_EQ(image.m_fillAmount, 0.5f);
    auto& slider = *GameObject::Find("Progress")->GetComponent<Engine::Slider>();
    // The id names an object, but the field refers to a RectTransform, so the link must resolve to
    // that component of Fill.
    EXPECT_EQ(slider.m_fillRect.Get(), fill.GetComponent<Engine::RectTransform>());
}

}  // namespace
