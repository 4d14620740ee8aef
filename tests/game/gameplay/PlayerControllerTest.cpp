/*
 * Checks how touches, drags and held keys become the angle of the ring, and how the end of a level
 * takes that control away. Place builds a scene, puts a canvas scaler and a controller over its
 * ring and steps one frame; At turns a position in canvas units into a pointer event in pixels.
 * The tests call the pointer handlers directly or press keys, then compare m_angle, and read the
 * ring's own rotation only after a Step. A loss freezes the angle, while a win hands it over to a
 * curve.
 */
#include "game/gameplay/PlayerController.h"

#include <cmath>
#include <vector>

#include "GameSceneTest.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"

namespace {

using Engine::Vector2;
using Tarvo::GameController;
using Tarvo::PlayerController;

class PlayerControllerTest : public GameSceneTest {
protected:
    // Screen 1080 x 1920 against a 720 x 1280 reference: 1.5 pixels per canvas unit.
    PlayerController& Place(Vector2 screen = {1080, 1920}, Vector2 reference = {720, 1280},
                            float match = 0.5f) {
        // The size must be set before the Step at the end, because Start takes the screen there.
        // StartScene must also come before the wiring, since it makes the ring that m_player
        // refers to.
        Engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(4)));
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
        scaler.m_referenceResolution = reference;
        scaler.m_matchWidthOrHeight = match;
        Engine::GameObject& area = Engine::GameObject::Create("PlayArea");
        // The object stays inactive while its fields are filled, so the component wakes with the
        // scaler, the ring and the sensitivity already in place.
        area.SetActive(false);
        auto& player = area.AddComponent<PlayerController>();
        player.m_canvasScaler = Engine::Ref(&scaler);
        player.m_player = Engine::Ref(ring);
        player.m_coefSensitivity = 0.5f;
        area.SetActive(true);
        Step();  // Start takes the screen
        return player;
    }
    // The factor 1.5 holds only for the default arguments of Place. Tests with another screen pass
    // pixels straight to UnscaleEventDelta.
    static Engine::PointerEventData At(Vector2 canvasUnits) {
        Engine::PointerEventData e;
        e.position = canvasUnits * 1.5f;  // back to pixels
        return e;
    }
};

TEST_F(PlayerControllerTest, CanvasUnitsFollowALinearBlendOfTheTwoScales) {
    // A 3:4 tablet: 2 pixels a unit across, 1.5 down; halfway between is 1.75 (a blend of the
    // logarithms would give the square root of 3).
    PlayerController& tablet = Place({1440, 1920}, {720, 1280}, 0.5f);
    // Both axes are divided by the one blended factor: 350 / 1.75 = 200 and 175 / 1.75 = 100.
    const Vector2 units = tablet.UnscaleEventDelta({350, 175});
    EXPECT_FLOAT_EQ(units.x, 200);
    EXPECT_FLOAT_EQ(units.y, 100);
}

TEST_F(PlayerControllerTest, AMatchOfOneFollowsTheHeightAlone) {
    PlayerController& tall = Place({1080, 2340}, {1080, 1920}, 1);
    // The width scale is 1080 / 1080 = 1 and the height scale 2340 / 1920 = 1.21875. With a match
    // of 1 only the second counts, even for x, so 540 pixels across become 540 / 1.21875 = 443.08
    // units.
    const Vector2 k = tall.UnscaleEventDelta({1.21875f, 1.21875f});
    EXPECT_FLOAT_EQ(k.x, 1);
    EXPECT_NEAR(tall.UnscaleEventDelta({540, 1170}).x, 443.08f, 0.01f);
}

struct DragCase {
    const char* name;
    Vector2 from, to;  // canvas units; the centre is (360, 640)
    float turn;        // degrees, sensitivity 0.5
};

// Positive turns are counter-clockwise. A drag of 20 units at sensitivity 0.5 gives 10 degrees,
// and its sign depends on the side of the centre it passes. The diagonal adds both axes: 10 units
// right below the centre and 10 up on the right side give 5 + 5 = 10.
TEST_F(PlayerControllerTest, DragsTurnTheRingLikeAWheelAroundTheScreenCentre) {
    const DragCase cases[] = {
        {"right, below the centre", {300, 300}, {320, 300}, 10},
        {"right, above the centre", {300, 900}, {320, 900}, -10},
        {"up, right of the centre", {500, 300}, {500, 320}, 10},
        {"up, left of the centre", {100, 300}, {100, 320}, -10},
        {"diagonal below and right", {500, 300}, {510, 310}, 10},
        {"level with the centre counts as above", {300, 640}, {320, 640}, -10},
    };
    PlayerController& player = Place();
    player.OnPointerDown(At({0, 0}));  // starts play
    for (const DragCase& c : cases) {
        player.OnPointerDown(At(c.from));
        // Taken after the press, so the difference holds the turn of this drag alone and not what
        // earlier cases added.
        const float before = player.m_angle;
        player.OnDrag(At(c.to));
        EXPECT_NEAR(player.m_angle - before, c.turn, 1e-3) << c.name;
    }
}

TEST_F(PlayerControllerTest, TheFirstTouchStartsPlayAndKeepsTheRingsAngle) {
    PlayerController& player = Place();
    ring->transform().SetRotation(-30);
    // A stale value that the first touch must replace with the ring's rotation, -30 expressed as
    // 330. The drag of 20 units below the centre then adds 10, and the following Step carries 340
    // over to the ring.
    player.m_angle = 1000;
    player.OnPointerDown(At({300, 300}));
    EXPECT_TRUE(GameController::IsGameStarted());
    EXPECT_FLOAT_EQ(player.m_angle, 330);
    EXPECT_EQ(log->Count("OnPointerDown0"), 1);
    player.OnDrag(At({320, 300}));
    Step();
    EXPECT_FLOAT_EQ(ring->transform().Rotation(), 340);
}

// During play this drag, 100 units to the right below the centre, would turn the ring by 50
// degrees. After GameOver(false) neither the handlers nor the next frame may move the angle.
TEST_F(PlayerControllerTest, AfterALossTouchesAndDragsChangeNothing) {
    PlayerController& player = Place();
    player.OnPointerDown(At({300, 300}));
    controller->GameOver(false);
    const float angle = player.m_angle;
    player.OnPointerDown(At({100, 100}));
    player.OnDrag(At({200, 100}));
    Step();
    EXPECT_EQ(player.m_angle, angle);
}

TEST_F(PlayerControllerTest, AfterAWinTheRingSpinsAlongItsCurveAndIgnoresDrags) {
    PlayerController& player = Place();
    // The curve covers 10 seconds, longer than the 1.5 seconds run below, so the speed stays at 90
    // throughout and one second adds about 90 degrees.
    player.m_curve = Engine::Curve::Constant(0, 10, 90);  // 90 degrees per second
    player.OnPointerDown(At({300, 300}));
    controller->GameOver(true);
    RunFor(0.5);  // the spin starts with the end of the level
    ASSERT_TRUE(GameController::IsBurst());
    const float start = player.m_angle;
    RunFor(1);
    EXPECT_NEAR(player.m_angle - start, 90, 2);
    const float beforeDrag = player.m_angle;
    player.OnDrag(At({320, 300}));
    EXPECT_EQ(player.m_angle, beforeDrag);
}

TEST_F(PlayerControllerTest, TurningKeysStartPlayAndTurnTheRingAtAFingersSpeed) {
    using Engine::KeyCode;
    using Engine::KeyInput;
    PlayerController& player = Place();
    ring->transform().SetRotation(-30);
    KeyInput::Press(KeyCode::Left);
    Step();
    ASSERT_TRUE(GameController::IsGameStarted());
    const float frame = PlayerController::kKeyDegreesPerSecond * Engine::Time::DeltaTime();
    // The frame that starts play also turns the ring: the angle is first taken from the ring (330)
    // and then moved by one frame's worth.
    EXPECT_FLOAT_EQ(player.m_angle, 330 + frame);
    struct Case {
        std::vector<KeyCode> held;
        float turn;  // frames' worth, counter-clockwise
    };
    const Case cases[] = {
        {{KeyCode::Left}, 1},      {{KeyCode::A}, 1},       {{KeyCode::PadLeft}, 1},
        {{KeyCode::Right}, -1},    {{KeyCode::D}, -1},      {{KeyCode::PadRight}, -1},
        {{KeyCode::A, KeyCode::Right}, 0}, {{KeyCode::Space}, 0}, {{}, 0},
    };
    // Left has to be let go first, or it would add its turn to the cases below.
    KeyInput::Release(KeyCode::Left);
    for (const Case& c : cases) {
        for (KeyCode key : c.held) KeyInput::Press(key);
        const float before = player.m_angle;
        Step();
        EXPECT_FLOAT_EQ(player.m_angle - before, c.turn * frame) << int(c.held.size());
        // Adding ten whole turns before the remainder keeps the result from going negative: an
        // angle of -30 gives 3570, and so 330.
        EXPECT_FLOAT_EQ(ring->transform().Rotation(), std::fmod(player.m_angle + 3600, 360));
        for (KeyCode key : c.held) KeyInput::Release(key);
    }
    // The key is still down when the level is lost, so this shows that a held key stops turning
    // the ring, not merely that a new press is ignored.
    KeyInput::Press(KeyCode::Left);
    controller->GameOver(false);
    const float angle = player.m_angle;
    RunFor(0.5);
    EXPECT_EQ(player.m_angle, angle);
}

}  // namespace
