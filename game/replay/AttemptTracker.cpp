#include "game/replay/AttemptTracker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/GameController.h"

namespace Tarvo {
namespace {

// World units by which a contact may lie beyond a ball where the physics swept the motion of
// the frame.
constexpr float kSweepSlack = 0.35f;

}  // namespace

void AttemptTracker::Begin(int p_attempt) {
    _view = LevelView();
    _view.Refresh();
    _record = AttemptRecord();
    _record.attempt = p_attempt;
    _decided = false;
    _past.clear();
    if (const UserData* user = Game::User()) {
        _record.level = user->m_level;
        _record.difficultyBefore = user->m_coefDifficulty;
    }
    const GameController* controller = GameController::Instance();
    _record.continued = controller && !GameController::ContinueAvailable();
    _startProgress = controller ? controller->LevelProgression() : 0;
}

void AttemptTracker::AfterFrame() {
    if (_decided || !_view.Refresh()) return;
    _record.lines += _view.Launched();
    for (const LevelView::Line& line : _view.Lines()) CountIfPast(line, false);
    for (const LevelView::Line& line : _view.Gone()) CountIfPast(line, true);
    if (!GameController::IsGameOver()) return;
    _decided = true;
    _record.decisionFrame = Engine::Time::FrameCount();
    _record.ringAngle = _view.RingAngle();
    if (!GameController::Success()) FindKiller();
}

void AttemptTracker::CountIfPast(const LevelView::Line& p_line, bool p_gone) {
    if (p_line.segments == 0 || std::find(_past.begin(), _past.end(), p_line.number) != _past.end())
        return;
    // Beyond the ring's reach and not coming back to it; a line that goes out there was not
    // broken (a broken one goes where a ball met it).
    const Engine::Vector2 from = p_line.position - _view.RingCentre();
    const bool beyond = glm::length(from) > _view.Reach() + p_line.Extent();
    if (!beyond || (!p_gone && glm::dot(from, p_line.velocity) <= 0)) return;
    _past.push_back(p_line.number);
    ++_record.segmentsDodged;
}

void AttemptTracker::FindKiller() {
    // The ball that died first is gone by the end of the frame; the line it met is the part of
    // another type nearest to where it was.
    const std::vector<LevelView::Ball>& balls = _view.Balls();
    auto dead = std::find_if(balls.begin(), balls.end(),
                             [](const LevelView::Ball& ball) { return !ball.collision; });
    if (dead == balls.end()) return;
    const Engine::Vector2 centre = _view.BallCentre(*dead, _view.RingAngle());
    const Engine::OrientedShape2D reach{centre, {0, 0}, {0, 0}, dead->radius + kSweepSlack};
    // Touching (within the slack) first, then the nearest.
    bool bestTouches = false;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](const std::vector<LevelView::Line>& lines) {
        for (const LevelView::Line& line : lines)
            for (const LevelView::Part& part : line.parts) {
                if (part.type == dead->type) continue;
                Engine::OrientedShape2D shape = part.shape;
                shape.centre += line.position;
                const bool touches = reach.Overlaps(shape);
                const float distance = glm::length(shape.centre - centre);
                if (touches < bestTouches || (touches == bestTouches && distance >= bestDistance))
                    continue;
                bestTouches = touches;
                bestDistance = distance;
                _record.death = AttemptRecord::Death{line.Type(), line.shape, line.pattern};
            }
    };
    consider(_view.Lines());
    consider(_view.Gone());
}

AttemptRecord AttemptTracker::Finish() {
    if (const GameController* controller = GameController::Instance()) {
        _record.won = GameController::Success();
        _record.percent = GameController::Percent();
        _record.playSeconds = controller->PlayTime();
        _record.waves = controller->WaveIndex();
        _record.segmentsBroken = static_cast<int>(controller->LevelProgression() - _startProgress);
    }
    if (const UserData* user = Game::User()) _record.difficultyAfter = user->m_coefDifficulty;
    return _record;
}

}  // namespace Tarvo
