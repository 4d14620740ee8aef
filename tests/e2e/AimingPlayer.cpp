#include "AimingPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SkinColorDisplay.h"

namespace {

constexpr int kFinger = 1;
// The game scene's canvas.
constexpr Engine::Vector2 kReferenceResolution{720, 1280};
constexpr float kMatchWidthOrHeight = 0.5f;

// Pixels per canvas unit on this screen: the width and height scales, blended linearly.
float PixelsPerUnit() {
    const float across = static_cast<float>(Engine::Screen::Width()) / kReferenceResolution.x;
    const float down = static_cast<float>(Engine::Screen::Height()) / kReferenceResolution.y;
    return across + (down - across) * kMatchWidthOrHeight;
}

// How far past the centre a hole line still sweeps over the far ball: the ring's radius, a
// ball's and half the bar's thickness.
constexpr float kHolePastCentre = 1.5f + 0.4f + 0.11f;

int TypeOf(const Tarvo::Move& line) {
    return line.gameObject().GetComponent<Tarvo::SkinColorDisplay>()->m_type;
}

// The ring angle that puts the right ball in the way of the nearest incoming line. A line that
// passed the centre is behind the ring, unless it is a hole line that the far ball has still to
// pass through.
std::optional<float> WantedAngle() {
    const Tarvo::Move* nearest = nullptr;
    float nearestDistance = 0;
    for (const Tarvo::Move* line : Engine::Runtime::Current().FindObjectsOfType<Tarvo::Move>()) {
        const Engine::Vector3 p = line->transform().Position();
        const float past = TypeOf(*line) == 2 ? kHolePastCentre : 0;
        if (glm::dot(p, line->Direction()) >= past) continue;
        const float distance = glm::length(Engine::Vector2(p));
        if (!nearest || distance < nearestDistance) nearest = line, nearestDistance = distance;
    }
    if (!nearest) return std::nullopt;
    const int type = TypeOf(*nearest);
    const float from = nearest->transform().Rotation();
    return type == 1 ? from + 180 : from;  // ball 0 sits at the ring's angle, ball 1 opposite
}

}  // namespace

void AimingPlayer::Act() {
    const Engine::Vector2 centre{Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f};
    if (!Tarvo::GameController::Instance()) return;
    if (!_touched) {
        Engine::PointerInput::Down(kFinger, centre);
        Engine::PointerInput::Up(kFinger, centre);
        _touched = true;
        return;
    }
    auto players = Engine::Runtime::Current().FindObjectsOfType<Tarvo::PlayerController>();
    if (players.empty()) return;
    const Tarvo::PlayerController& player = *players.front();
    // The last drag was played in full in the frame since: the game was not over at its start.
    if (_meant)
        _worstMiss = std::max(_worstMiss, std::abs(player.m_angle - *_meant));
    _meant.reset();
    if (Tarvo::GameController::IsGameOver()) return;
    const std::optional<float> wanted = WantedAngle();
    if (!wanted) return;
    const float turn =
        std::clamp(std::remainder(*wanted - player.m_angle, 360.0f), -kMaxTurn, kMaxTurn);
    if (std::abs(turn) < 0.5f) return;
    // Below the centre a drag to the right turns the ring counter-clockwise.
    const Engine::Vector2 press{centre.x, centre.y * 0.5f};
    const float dx = turn / player.m_coefSensitivity * PixelsPerUnit();
    Engine::PointerInput::Down(kFinger, press);
    Engine::PointerInput::Move(kFinger, press + Engine::Vector2{dx, 0});
    Engine::PointerInput::Up(kFinger, press + Engine::Vector2{dx, 0});
    _meant = player.m_angle + turn;
    ++_drags;
}
