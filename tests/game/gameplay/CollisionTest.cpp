/*
 * Hands the collider of a launched line to a ball's contact handler and checks what follows:
 * published records, rumbles, effects, progress and objects leaving the scene. NewLevel prepares
 * the state the contact tests share, which is a started level, its balls and an empty tally;
 * Launch then supplies a line and SegmentOf the collider to pass on. A contact requests removals
 * that take effect with a later frame, so tests either look at the request or call Step before
 * they count objects. The last tests turn to skins and to the camera shake that a kill sets off.
 */
#include "game/gameplay/Collision.h"

#include "GameSceneTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Rumble.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/DestroyAfterDelay.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/SkinColorDisplay.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/KillEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace {

using Engine::GameObject;
using Tarvo::Collision;
using Tarvo::GameController;
using Tarvo::NotificationSystem;

// Counts the records that balls and segments publish.
class Tally : public Engine::Component,
              public Tarvo::Handles<Tarvo::DestroyLineEvent, Tarvo::KillEvent,
                                    Tarvo::DestroyableCountUpdateEvent> {
public:
    void HandleEvent(const Tarvo::DestroyLineEvent& e) { breaks.push_back(e.m_type); }
    void HandleEvent(const Tarvo::KillEvent&) { ++kills; }
    void HandleEvent(const Tarvo::DestroyableCountUpdateEvent&) { ++segmentsGone; }
    std::vector<int> breaks;
    int kills = 0;
    int segmentsGone = 0;
};

class CollisionTest : public GameSceneTest {
protected:
    CollisionTest() {
        effect = &GameObject::Create("Effect");
        // This component makes the effect and its clones findable by type, which NewLevel and
        // Effects both rely on.
        effect->AddComponent<Tarvo::SkinColorDisplay>();
        tally = &GameObject::Create("Tally").AddComponent<Tally>();
        NotificationSystem::Subscribe(tally);
        NewLevel();
    }
    // A fresh controller and ring in play, the previous ones and their lines gone.
    void NewLevel() {
        // The constructor calls this before there is a controller to remove. Removal is immediate
        // because the searches by type that follow could still find objects waiting for the end of
        // a frame.
        if (controller) runtime.DestroyImmediate(controller->gameObject());
        if (ring) runtime.DestroyImmediate(*ring);
        for (Tarvo::Move* line : runtime.FindObjectsOfType<Tarvo::Move>())
            runtime.DestroyImmediate(line->gameObject());
        // Clones left by an earlier case would raise the count in Effects. The template itself has
        // to stay, as the new balls are given it below.
        for (auto* display : runtime.FindObjectsOfType<Tarvo::SkinColorDisplay>())
            if (&display->gameObject() != effect) runtime.DestroyImmediate(display->gameObject());
        StartScene(Engine::Curve::Constant(0, 100, 1000));
        balls = runtime.FindObjectsOfType<Collision>();
        for (Collision* ball : balls) {
            ball->m_fxCollision = Engine::Ref(effect);
            ball->m_fxDeath = Engine::Ref(effect);
        }
        // Cleared once the old objects are gone and the scene has started, so records published on
        // the way do not count for the test.
        tally->breaks.clear();
        tally->kills = tally->segmentsGone = 0;
        controller->StartGame();
    }
    // A launched line of that shape and type, far from the ring.
    GameObject& Launch(Tarvo::LaserShape shape, int type) {
        // The last Move found is taken as the new line, so this relies on the search listing the
        // newest one last and on the shape having a template to launch.
        controller->GenerateLine(90, 0, 100, type, 0, shape);
        return runtime.FindObjectsOfType<Tarvo::Move>().back()->gameObject();
    }
    static Engine::Collider2D& SegmentOf(GameObject& line) {
        return *line.GetComponentInChildren<Engine::Collider2D>();
    }
    int Effects() const {
        int count = 0;
        // The template carries the same component, so the name picks out the clones; each match
        // adds 1.
        for (auto* display : runtime.FindObjectsOfType<Tarvo::SkinColorDisplay>())
            count += display->gameObject().Name() == "Effect(Clone)";
        return count;
    }

    GameObject* effect = nullptr;
    std::vector<Collision*> balls;
    Tally* tally = nullptr;
};

struct ContactCase {
    const char* name;
    Tarvo::LaserShape shape;
    int lineType;
    bool decided;
    bool breaks;  // else the ball dies
};

TEST_F(CollisionTest, ABallBreaksItsOwnColourAndDiesOnAnyOtherUntilTheLevelIsDecided) {
    // Ball 0 has type 0. It breaks a line of type 0 and dies on type 1 or on a hole line, but
    // after the decision even type 1 breaks.
    const ContactCase cases[] = {
        {"same type", Tarvo::LaserShape::Normal, 0, false, true},
        {"other type", Tarvo::LaserShape::Normal, 1, false, false},
        {"hole line", Tarvo::LaserShape::Hole, 2, false, false},
        {"other type once decided", Tarvo::LaserShape::Normal, 1, true, true},
    };
    std::vector<int64_t> rumbles;
    Engine::Rumble::SetHandler([&](float, float, int64_t ms) {
        rumbles.push_back(ms);
        return true;
    });
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewLevel();
        if (c.decided) controller->GameOver(true);
        GameObject& line = Launch(c.shape, c.lineType);
        // Emptied last before the contact, so that a rumble from deciding the level or launching
        // the line cannot be mistaken for the contact's own.
        rumbles.clear();
        balls[0]->OnTriggerEnter2D(SegmentOf(line));
        // The light shake of a break, the heavy one of a lost ball.
        EXPECT_EQ(rumbles, std::vector<int64_t>{c.breaks ? 100 : 200});
        if (c.breaks) {
            // The record carries the ball's type, not the line's: the decided case hits a line of
            // type 1 and still expects 0.
            EXPECT_EQ(tally->breaks, std::vector<int>{0});
            EXPECT_EQ(tally->kills, 0);
            EXPECT_TRUE(
                line.GetComponentInChildren<Tarvo::Obstacle>()->gameObject().IsDestroyRequested());
            EXPECT_FALSE(balls[0]->gameObject().IsDestroyRequested());
        } else {
            EXPECT_TRUE(tally->breaks.empty());
            EXPECT_EQ(tally->kills, 1);
            EXPECT_TRUE(balls[0]->gameObject().IsDestroyRequested());
            EXPECT_TRUE(GameController::IsGameOver());
            EXPECT_FALSE(GameController::Success());
        }
        EXPECT_EQ(Effects(), 1);
    }
}

TEST_F(CollisionTest, ADeathTakesTheOtherBallAQuarterSecondLater) {
    GameObject& line = Launch(Tarvo::LaserShape::Normal, 1);
    balls[0]->OnTriggerEnter2D(SegmentOf(line));
    // One frame carries out the removal of the ball that was hit. The other is then checked
    // shortly before and after its 0.25 s delay: still there after 0.2 s more, gone after another
    // 0.1 s.
    Step();
    EXPECT_EQ(runtime.FindObjectsOfType<Collision>().size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(runtime.FindObjectsOfType<Collision>().size(), 1u);
    RunFor(0.1);
    EXPECT_TRUE(runtime.FindObjectsOfType<Collision>().empty());
    EXPECT_EQ(tally->kills, 1);  // the second death publishes nothing
}

TEST_F(CollisionTest, TwoBallsOnOneSegmentCountTwiceAndRemoveItOnce) {
    GameObject& line = Launch(Tarvo::LaserShape::Normal, 0);
    balls[0]->OnTriggerEnter2D(SegmentOf(line));
    // Both balls get the line's type, so the second contact is a break and not a death. No frame
    // runs between the contacts, so the segment is still there for the second ball.
    balls[0]->m_type = 0;
    balls[1]->m_type = 0;
    balls[1]->OnTriggerEnter2D(SegmentOf(line));
    Step();
    EXPECT_EQ(tally->breaks.size(), 2u);
    // Breaks are counted per contact, but the segment reports its going once: two breaks, one
    // removal and a progress of 2.
    EXPECT_EQ(tally->segmentsGone, 1);
    EXPECT_EQ(controller->LevelProgression(), 2);
}

TEST_F(CollisionTest, TheEndOfALevelBreaksEverySegmentLeft) {
    for (int i = 0; i < 3; ++i) Launch(Tarvo::LaserShape::Normal, i % 2);
    Step();  // segments subscribe before their first frame
    // Counted after the frame, because the first wave launches its line in that frame as well.
    const int segments = static_cast<int>(runtime.FindObjectsOfType<Tarvo::Destroyable>().size());
    ASSERT_GE(segments, 3);  // the first wave's line too
    controller->GameOver(false);
    // The end-of-level record comes 0.5 s after the decision; the extra 0.05 s leaves room for the
    // segments to go. The level is lost here, so the clearing does not depend on a win.
    RunFor(0.55);
    EXPECT_EQ(tally->segmentsGone, segments);
    EXPECT_TRUE(runtime.FindObjectsOfType<Tarvo::Destroyable>().empty());
    EXPECT_EQ(controller->DestroyableCount, 0);
}

TEST_F(CollisionTest, ContactsReachTheBallThroughThePhysicsPass) {
    GameObject& line = Launch(Tarvo::LaserShape::Normal, 0);
    // Brings the far line onto the ball, so that the engine finds the overlap during the frame and
    // calls the contact handler itself.
    line.transform().SetPosition(balls[0]->transform().Position() + Engine::Vector3{0.3f, 0, 0});
    Step();
    EXPECT_EQ(tally->breaks, std::vector<int>{0});
}

TEST_F(CollisionTest, SkinsAreFoundByNameAndAnUnknownOneKeepsTheLastSprite) {
    auto sprite = std::make_shared<Engine::Sprite>("skin_03", nullptr, Engine::Rect{0, 0, 1, 1});
    data->m_skinAtlas_Sprite = {sprite};
    // Skin 3 is looked up as "skin_03", with the number padded to two digits. The number chooses
    // the sprite and leaves the colour at SkinColor(0).
    balls[0]->SetSkinSetting(3);
    EXPECT_EQ(balls[0]->m_body->m_sprite, sprite);
    EXPECT_EQ(balls[0]->m_body->m_color, GameController::SkinColor(0));
    balls[0]->SetSkinSetting(99);
    EXPECT_EQ(balls[0]->m_body->m_sprite, sprite);
}

TEST_F(CollisionTest, TheCameraShakesWithinItsAmountAndComesBackToRest) {
    GameObject& camera = GameObject::Create("Camera");
    camera.transform().SetLocalPosition({0, 0, -10});
    auto& shake = camera.AddComponent<Tarvo::CameraShake>();
    // Published without a frame in between, so the shake has to be subscribed as soon as it is
    // added.
    NotificationSystem::Publish(Tarvo::KillEvent());
    float farthest = 0;
    for (int i = 0; i < 8; ++i) {
        Step();
        // Keeping the largest distance lets two checks cover all eight frames: above zero means
        // the camera moved, and within the amount means no frame went too far.
        farthest = std::max(
            farthest, glm::length(camera.transform().LocalPosition() - Engine::Vector3{0, 0, -10}));
    }
    EXPECT_GT(farthest, 0);
    EXPECT_LE(farthest, shake.m_shakeAmount);
    RunFor(0.2);
    EXPECT_EQ(camera.transform().LocalPosition(), (Engine::Vector3{0, 0, -10}));
}

}  // namespace
