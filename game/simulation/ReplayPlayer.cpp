/*
 * Feeds recorded pointer events into a run and compares how its attempts end with the recording.
 * BeforeFrame and AfterFrame must bracket each frame, because one numbers the coming frame and the
 * other the frame just run. AfterFrame follows one level controller at a time, from undecided to
 * ended, and moves to the next ending when the current one matches.
 */
#include "game/simulation/ReplayPlayer.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/simulation/LevelRunner.h"

namespace Tarvo {

// With 5 endings, asking for 3 checks 3, while 0 or 9 checks all 5. The replay is held by
// reference and must outlive the player.
ReplayPlayer::ReplayPlayer(const Replay& p_replay, int p_attempts, Engine::Vector2 p_scale)
    : _replay(p_replay),
      _attempts(p_attempts > 0 ? std::min<size_t>(p_attempts, p_replay.endings.size())
                               : p_replay.endings.size()),
      _scale(p_scale),
      _hold(p_replay.start.heldLevel) {}

void ReplayPlayer::BeforeFrame() {
    const int64_t frame = Engine::Time::FrameCount() + 1;
    // Takes events of earlier frames too, so one that is overdue is queued late instead of
    // blocking those after it.
    while (_touch < _replay.touches.size() && _replay.touches[_touch].frame <= frame) {
        Engine::PointerEvent event = _replay.touches[_touch++].event;
        event.position *= _scale;
        Engine::PointerInput::Push(event);
    }
}

bool ReplayPlayer::AfterFrame() {
    // Once all are checked, `_checked` may be past the last ending, so this must come before the
    // lookup.
    if (Done()) return true;
    const Replay::Ending& expected = _replay.endings[_checked];
    const int64_t frame = Engine::Time::FrameCount();
    // An attempt begins with a level not decided yet, as the runner's did.
    GameController* level = GameController::Instance();
    // A controller whose level is already over is not picked up, which keeps the attempt just
    // checked from being followed a second time while its scene remains.
    if (level && level != _attempt.Get() && !GameController::IsGameOver()) {
        _attempt = level;
        _tracker.Begin(expected.attempt);
    } else if (level && level == _attempt.Get()) {
        _tracker.AfterFrame();
    }
    if (!level || level != _attempt.Get() || !LevelRunner::LevelEnded()) {
        // Waiting is fine up to the recorded frame; at that frame itself, an attempt still running
        // is a difference.
        if (frame < expected.frame) return true;
        return Differs(
            fmt::format("attempt {} had not ended by frame {}, where it ended in the "
                        "recording",
                        expected.attempt, expected.frame));
    }
    _attempt = nullptr;
    // Comes before the profile is read below, so the comparison sees it with the hold applied.
    _hold.Apply();
    const AttemptRecord record = _tracker.Finish();
    Replay::Ending actual;
    // Copied from the recording, so the attempt number itself cannot cause a difference.
    actual.attempt = expected.attempt;
    actual.decisionFrame = record.decisionFrame;
    actual.ringAngle = record.ringAngle;
    actual.won = record.won;
    actual.percent = record.percent;
    actual.frame = frame;
    // Parsing and dumping gives the JSON one compact layout, since profiles are compared as text.
    actual.profile = Game::User() ? nlohmann::json::parse(Engine::Json::Write(*Game::User())).dump()
                                  : std::string("{}");
    const auto said = [](const Replay::Ending& e) {
        return fmt::format(
            "decided at frame {} with the ring at {} degrees, {} at {}%, saved at "
            "frame {}",
            e.decisionFrame, e.ringAngle, e.won ? "won" : "lost", e.percent, e.frame);
    };
    // Equality is exact, the ring's angle included: the smallest drift in a float counts as a
    // difference.
    if (!(actual == expected))
        return Differs(fmt::format(
            "attempt {} was {}; in the recording {}{}", expected.attempt, said(actual),
            said(expected), actual.profile == expected.profile ? "" : ", with another profile"));
    Engine::Log::Info(
        fmt::format("Replay: attempt {} ended as recorded: {}", expected.attempt, said(actual)));
    // Advanced on a match alone, so Done stays false after a difference.
    ++_checked;
    return true;
}

bool ReplayPlayer::Differs(const std::string& p_what) {
    Engine::Log::Error("Replay: the run went otherwise than the recording: " + p_what);
    return false;
}

}  // namespace Tarvo
