/*
 * Assembles the small game world in which the gameplay tests run. The constructor points saved
 * data at a temporary folder, fills the game data, builds the line templates and wakes the root
 * object that holds the player's profile. StartScene later adds a controller with its HUD, ring
 * and balls. Between the two, a test can still change the data or the profile. The controller,
 * ring and burst pointers refer to the scene built last.
 */
#include "GameSceneTest.h"

#include "engine/assets/AssetCache.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/SkinColorDisplay.h"

namespace {

using Engine::GameObject;

// A line template: a root that moves and is painted, with one breakable segment, a bar
// across its travel.
GameObject& LineTemplate(const std::string& name, bool breakable) {
    // Move sits on the root, so LinesInFlight counts a line once whatever its segments. Obstacle
    // is on the child of every template, while Destroyable is left out of the hole line.
    GameObject& root = GameObject::Create(name);
    root.AddComponent<Tarvo::Move>();
    root.AddComponent<Tarvo::SkinColorDisplay>();
    GameObject& segment = GameObject::Create("Segment");
    segment.transform().SetParent(&root.transform(), false);
    segment.AddComponent<Engine::BoxCollider2D>().m_size = {0.2f, 8};
    segment.AddComponent<Tarvo::Obstacle>();
    if (breakable) segment.AddComponent<Tarvo::Destroyable>();
    return root;
}

}  // namespace

GameSceneTest::GameSceneTest() {
    Engine::Application::SetPersistentDataPath(dataDir.Path().string());

    data->m_level.resize(3);
    data->m_level[0].m_color1 = {1, 0, 0, 1};
    data->m_level[0].m_color2 = {0, 0, 1, 1};
    data->m_level[0].m_colorIndestructible = {0.5f, 0.5f, 0.5f, 1};
    data->m_patterns = {Wave({Line()})};
    // The templates carry a Move too. They are kept in the asset scene, apart from the active one,
    // so that they do not count as lines in flight: the menu test expects 0.
    runtime.BuildInto(runtime.AssetScene(), [&](Engine::Scene&) {
        data->m_lineNormal = Engine::Ref<GameObject>(&LineTemplate("LineNormal", true));
        data->m_lineTiny = Engine::Ref<GameObject>(&LineTemplate("LineTiny", true));
        data->m_lineHole = Engine::Ref<GameObject>(&LineTemplate("LineHole", false));
    });
    // The cache gets the same shared object that the fixture holds, so patterns or templates a
    // test changes through `data` before StartScene reach the controller.
    runtime.Extension<Engine::AssetCache>().Store({typeid(Tarvo::GameData), "GameData"}, data);

    GameObject& root = GameObject::Create("Game");
    // Kept inactive while it is put together, so neither component wakes before the key is set and
    // both are in place.
    root.SetActive(false);
    root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = "0123456789abcdef0123456789abcdef";
    root.AddComponent<Tarvo::Game>();
    root.SetActive(true);
}

GameSceneTest::~GameSceneTest() {
    // The path is a static setting that outlives the fixture, so it is reset and does not go on
    // naming this test's folder.
    Engine::Application::SetPersistentDataPath({});
}

Tarvo::Pattern GameSceneTest::Wave(std::vector<Tarvo::PatternElement> elements) {
    Tarvo::Pattern pattern;
    pattern.m_elements = std::move(elements);
    return pattern;
}

Tarvo::PatternElement GameSceneTest::Line(Tarvo::LaserShape shape, int type) {
    Tarvo::PatternElement element;
    element.m_laserShape = shape;
    element.m_type = type;
    return element;
}

float GameSceneTest::TargetForPatterns(int patterns) const {
    const float base = Tarvo::GameController::BaseSpeedFactor(
        Tarvo::Game::User()->m_level, Tarvo::Game::User()->m_coefDifficulty);
    // One 14-long wave adds (14 - 5) / base to the plan. Half a wave is taken off so that rounding
    // cannot add or drop a draw: for 3 waves at base 3.63 the target is 6.198, which lies between
    // the 4.959 of two waves and the 7.438 of three. The base comes from the profile, so set level
    // and difficulty before calling this.
    return (static_cast<float>(patterns) - 0.5f) * (14.0f - 5.0f) / base;
}

Tarvo::GameController& GameSceneTest::StartScene(
    Engine::Curve objective, const std::function<void(Tarvo::GameController&)>& wire) {
    // Everything is created and wired inside this one callback, because the controller must find
    // all its references when the scene wakes.
    runtime.BuildInto(runtime.ActiveScene(), [&](Engine::Scene&) {
        GameObject& hud = GameObject::Create("HUD");
        GameObject& menu = GameObject::Create("Menu");
        GameObject& collection = GameObject::Create("Collection");
        ring = &GameObject::Create("Ring");
        std::vector<Engine::Ref<Tarvo::Collision>> balls;
        for (int type = 0; type < 2; ++type) {
            GameObject& ball = GameObject::Create("Ball" + std::to_string(type));
            ball.transform().SetParent(&ring->transform(), false);
            // The balls sit on opposite sides of the ring's centre, and their index in `balls`
            // equals their type.
            ball.transform().SetLocalPosition({type == 0 ? 1.5f : -1.5f, 0, 0});
            ball.AddComponent<Engine::CircleCollider2D>().m_radius = 0.4f;
            auto& collision = ball.AddComponent<Tarvo::Collision>();
            collision.m_type = type;
            collision.m_body = Engine::Ref(&ball.AddComponent<Engine::SpriteRenderer>());
            balls.emplace_back(&collision);
        }
        burst = &GameObject::Create("Burst");

        GameObject& scene = GameObject::Create("GameController");
        auto& c = scene.AddComponent<Tarvo::GameController>();
        c.m_levelObjective = std::move(objective);
        c.m_characters = balls;
        c.m_menuUI = Engine::Ref(&menu);
        c.m_gameUI = Engine::Ref(&hud);
        c.m_collectionUI = Engine::Ref(&collection);
        c.m_player = Engine::Ref(ring);
        c.m_burstEffect = Engine::Ref(burst);
        // Widgets are children of the HUD object, which is also m_gameUI, so deactivating that one
        // object hides them all.
        auto widget = [&](const char* name) -> GameObject& {
            GameObject& o = GameObject::Create(name);
            o.transform().SetParent(&hud.transform(), false);
            return o;
        };
        c.m_score = Engine::Ref(&widget("Score").AddComponent<Engine::SdfText>());
        c.m_levelCurrent = Engine::Ref(&widget("LevelCurrent").AddComponent<Engine::Text>());
        c.m_levelNext = Engine::Ref(&widget("LevelNext").AddComponent<Engine::Text>());
        c.m_levelProgression = Engine::Ref(&widget("Progress").AddComponent<Engine::Slider>());
        c.m_levelProgressionBackground = Engine::Ref(&widget("Bar").AddComponent<Engine::Image>());
        c.m_levelProgressionCircleNext = Engine::Ref(&widget("Next").AddComponent<Engine::Image>());
        c.m_levelCompleteText = Engine::Ref(&widget("Title").AddComponent<Engine::SdfText>());
        c.m_animation = Engine::Ref(&hud.AddComponent<Engine::AnimationPlayer>());
        // Runs last, so a test can override any of the wiring above. The check is needed because
        // calling an empty std::function throws.
        if (wire) wire(c);
        controller = &c;
    });
    return *controller;
}

int GameSceneTest::LinesInFlight() const {
    return static_cast<int>(Engine::Runtime::Current().FindObjectsOfType<Tarvo::Move>().size());
}
