/*
 * Builds a per-frame snapshot of the ring, its balls and the laser lines in flight. Refresh drives
 * it: a new controller resets the view through BeginLevel, known lines are read again, dead ones
 * move to the gone list, and FindNewLines scans the scene when the wave count has changed. Ball
 * geometry and collider shapes are captured once, when the level or line is first seen; after that
 * only the motion of lines is updated.
 */
#include "game/gameplay/LevelView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlayerController.h"

namespace Tarvo {
namespace {

Engine::Vector2 Flat(Engine::Vector3 v) {
    return {v.x, v.y};
}

// The kind decides the cast, and static_cast checks nothing, so a kind must match its concrete
// class. Any other kind gives a default shape.
Engine::OrientedShape2D WorldShape(const Engine::Collider2D& collider) {
    const Engine::Affine2D toWorld = Engine::Affine2D::WorldOf(collider.transform(), {});
    switch (collider.ShapeKind()) {
        case Engine::Collider2D::Kind::Circle:
            return static_cast<const Engine::CircleCollider2D&>(collider).WorldShape(toWorld);
        case Engine::Collider2D::Kind::Box:
            return static_cast<const Engine::BoxCollider2D&>(collider).WorldShape(toWorld);
        case Engine::Collider2D::Kind::Capsule:
            return static_cast<const Engine::CapsuleCollider2D&>(collider).WorldShape(toWorld);
    }
    return {};
}

// The template a launched line was copied from, by the name a copy takes from its original.
LaserShape ShapeOf(const Engine::GameObject& line) {
    const std::shared_ptr<GameData> data = Game::Data();
    // The match is on the exact name: a template called Foo matches only Foo(Clone). A missing
    // template matches nothing, and a line that matches neither template reads as Normal.
    const auto copyOf = [&line](const Engine::Ref<Engine::GameObject>& original) {
        return original && line.Name() == original->Name() + "(Clone)";
    };
    if (data && copyOf(data->m_lineTiny)) return LaserShape::Tiny;
    if (data && copyOf(data->m_lineHole)) return LaserShape::Hole;
    return LaserShape::Normal;
}

// Direction stays inward while velocity flips once a returning line has turned. With speed 4 and
// reverse time 2, velocity is 4 times the direction at age 1 and -4 times at age 3.
void ReadMotion(LevelView::Line& line, const Move& move) {
    line.position = Flat(move.transform().Position());
    line.velocity = Flat(move.Velocity());
    line.direction = Flat(move.Direction());
    line.speed = move.m_speed;
    line.age = move.Age();
    line.reverseTime = move.ReverseTime();
}

}  // namespace

bool LevelView::Refresh() {
    GameController* controller = GameController::Instance();
    // Cleared before the early return, so without a controller nothing is reported as gone or
    // launched, while the last level's lines and balls stay.
    _gone.clear();
    _launched = 0;
    _newLevel = false;
    if (!controller) return false;
    if (!(_controller == Engine::Ref<GameController>(controller))) {
        BeginLevel(*controller);
        _newLevel = true;
    }
    // A dead line is skipped here and so keeps its last values, which is what the gone list hands
    // out.
    for (Line& line : _lines)
        if (const Move* move = line.move.Get()) ReadMotion(line, *move);
    // The stable partition keeps the survivors in launch order.
    const auto gone = std::stable_partition(_lines.begin(), _lines.end(),
                                            [](const Line& line) { return line.move; });
    std::move(gone, _lines.end(), std::back_inserter(_gone));
    _lines.erase(gone, _lines.end());
    // Since BeginLevel sets the count to 0, a level first seen with waves already out is scanned
    // in the same refresh.
    if (controller->WaveIndex() != _waves) FindNewLines(*controller);
    return true;
}

void LevelView::BeginLevel(GameController& controller) {
    _controller = &controller;
    _player = Engine::Runtime::Current().FindObjectOfType<PlayerController>();
    _lines.clear();
    _waves = 0;
    _numbered = 0;
    _balls.clear();
    _reach = 0;
    const Engine::GameObject* ring = controller.m_player.Get();
    if (!ring) return;
    _ringCentre = Flat(ring->transform().Position());
    const float ringAngle = ring->transform().Rotation();
    for (const Engine::Ref<Collision>& character : controller.m_characters) {
        const Collision* ball = character.Get();
        const auto* circle =
            ball ? ball->gameObject().GetComponent<Engine::CircleCollider2D>() : nullptr;
        // Dead characters and those without a circle collider are left out, so an index into the
        // balls need not match one into m_characters.
        if (!circle) continue;
        const Engine::OrientedShape2D shape = WorldShape(*circle);
        const Engine::Vector2 from = shape.centre - _ringCentre;
        Ball seen;
        seen.distance = glm::length(from);
        // A ball seen at 90 degrees while the ring stands at 30 gets offset 60; BallCentre adds
        // the ring's angle back.
        seen.offset = std::atan2(from.y, from.x) / Engine::kDegreesToRadians - ringAngle;
        seen.radius = shape.radius;
        seen.type = ball->m_type;
        seen.collision = character;
        _reach = std::max(_reach, seen.distance + seen.radius);
        _balls.push_back(seen);
    }
}

// Adds up lengths regardless of their directions: a centre 3 away with a of length 2, b of 0.5 and
// no radius gives 5.5. A line without parts gives 0.
float LevelView::Line::Extent() const {
    float extent = 0;
    for (const Part& part : parts)
        extent = std::max(extent, glm::length(part.shape.centre) + glm::length(part.shape.a) +
                                      glm::length(part.shape.b) + part.shape.radius);
    return extent;
}

bool LevelView::HasLevel() const {
    return static_cast<bool>(_controller);
}

GameController* LevelView::Controller() const {
    return _controller.Get();
}

PlayerController* LevelView::Player() const {
    return _player.Get();
}

// Also 0 when there is no player controller, so check Player where the difference matters.
float LevelView::RingAngle() const {
    const PlayerController* player = _player.Get();
    return player ? player->m_angle : 0;
}

Engine::Vector2 LevelView::BallCentre(const Ball& ball, float angle) const {
    const Engine::Vector2 cosSin = Engine::Affine2D::CosSin(angle + ball.offset);
    return _ringCentre + cosSin * ball.distance;
}

void LevelView::FindNewLines(const GameController& controller) {
    // Every wave launched since the last look; in practice one, as at most one leaves a frame.
    const int wave = controller.WaveIndex() - 1;
    const std::vector<int>& plan = controller.LevelPlan();
    // A wave index of 1 means plan entry 0 has just left; an index outside the plan gives pattern
    // -1.
    const int pattern = wave >= 0 && wave < static_cast<int>(plan.size()) ? plan[wave] : -1;
    _waves = controller.WaveIndex();
    for (Move* move : Engine::Runtime::Current().FindObjectsOfType<Move>()) {
        const Engine::Ref<Move> ref(move);
        // The search returns lines already tracked too; comparing references keeps them from being
        // added twice.
        if (std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.move == ref; }))
            continue;
        Line line;
        line.move = ref;
        line.number = _numbered++;
        line.wave = wave;
        line.pattern = pattern;
        line.shape = ShapeOf(move->gameObject());
        ReadMotion(line, *move);
        std::vector<const Engine::GameObject*> segments;
        for (const Engine::Collider2D* collider :
             move->gameObject().GetComponentsInChildren<Engine::Collider2D>()) {
            const Obstacle* obstacle = collider->gameObject().GetComponent<Obstacle>();
            if (!collider->IsActiveAndEnabled() || !obstacle) continue;  // no ball reacts to it
            Part part;
            part.shape = WorldShape(*collider);
            // Needs the position from ReadMotion above. A collider at (1, 6) on a line at (0, 6)
            // is stored as (1, 0), so it stays valid as the line moves.
            part.shape.centre -= line.position;
            part.type = obstacle->Type();
            if (const Destroyable* d = collider->gameObject().GetComponentInParent<Destroyable>()) {
                auto known = std::find(segments.begin(), segments.end(), &d->gameObject());
                // Colliders under the same Destroyable share a number: owners A, B, A give 0, 1, 0
                // and two segments. The number is taken before push_back, which may invalidate the
                // iterator.
                part.segment = static_cast<int>(known - segments.begin());
                if (known == segments.end()) segments.push_back(&d->gameObject());
            }
            line.parts.push_back(part);
        }
        line.segments = static_cast<int>(segments.size());
        _lines.push_back(std::move(line));
        ++_launched;
    }
}

}  // namespace Tarvo
