/*
 * Feeds a recording into the engine's input and screen, frame by frame, and compares each
 * attempt's ending with the recorded one. The caller runs BeforeFrame, then the engine's frame
 * with the time from FrameSeconds, then AfterFrame, until that returns false or Done is true. Each
 * recorded list has its own cursor that only moves forward, so the lists are read in frame order
 * and an entry is applied once.
 */
#include "game/replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Screen.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace Tarvo {

// `_lastFrame` reads `_attempts`, so the members' declaration order matters. When only some
// endings are checked it is 0, and Done then waits for no frame beyond the last checked ending.
ReplayPlayer::ReplayPlayer(const Replay& p_replay, int p_attempts, Screen p_screen)
    : _replay(p_replay),
      _attempts(p_attempts > 0 ? std::min<size_t>(p_attempts, p_replay.endings.size())
                               : p_replay.endings.size()),
      _lastFrame(_attempts == p_replay.endings.size() ? p_replay.LastFrame() : 0),
      _screen(p_screen),
      _seconds(p_replay.start.frameSeconds),
      _hold(p_replay.start.heldLevel) {
    UseScreen(p_replay.start.screenWidth, p_replay.start.screenHeight);
}

bool ReplayPlayer::Done() const {
    return _checked == _attempts && Engine::Time::FrameCount() >= _lastFrame;
}

void ReplayPlayer::UseScreen(int p_width, int p_height) {
    if (_screen == Screen::Recorded) {
        Engine::Screen::SetSize(p_width, p_height);
        return;
    }
    const Engine::Vector2 scale{
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(p_width),
        static_cast<float>(Engine::Screen::Height()) / static_cast<float>(p_height)};
    // A power of two scales every position exactly, so the touches land on the same canvas
    // points.
    const auto powerOfTwo = [](float s) { return std::exp2(std::round(std::log2(s))) == s; };
    // A 960x540 window for a 1920x1080 recording gives 0.5 on both axes: log2 is -1 and exp2(-1)
    // is 0.5 again, so nothing is logged. At 1280x720 the scale is about 0.667, which rounds to
    // 0.5 and so warns.
    if (scale.x != scale.y || !powerOfTwo(scale.x))
        Engine::Log::Warning(fmt::format(
            "The window's screen is {}x{} pixels, the recording's {}x{}: its touches land near, "
            "not exactly, where they did",
            Engine::Screen::Width(), Engine::Screen::Height(), p_width, p_height));
    _scale = scale;
}

void ReplayPlayer::BeforeFrame() {
    // The frame count still stands at the last finished frame here, so the entries due are those
    // of the next one.
    const int64_t frame = Engine::Time::FrameCount() + 1;
    // A step's time holds until the next step: with steps at frames 1 and 10, frames 2 to 9 keep
    // the time of frame 1.
    for (; _step < _replay.steps.size() && _replay.steps[_step].frame <= frame; ++_step)
        _seconds = _replay.steps[_step].seconds;
    // Resizes go before the touches below, which are multiplied by the scale that UseScreen sets.
    for (; _resize < _replay.resizes.size() && _replay.resizes[_resize].frame <= frame; ++_resize)
        UseScreen(_replay.resizes[_resize].width, _replay.resizes[_resize].height);
    for (; _key < _replay.keys.size() && _replay.keys[_key].frame <= frame; ++_key) {
        const Replay::Key& key = _replay.keys[_key];
        if (key.pressed)
            Engine::KeyInput::Press(key.key);
        else
            Engine::KeyInput::Release(key.key);
    }
    for (; _pause < _replay.pauses.size() && _replay.pauses[_pause].frame <= frame; ++_pause)
        Engine::ApplicationPause::Report(_replay.pauses[_pause].paused);
    while (_touch < _replay.touches.size() && _replay.touches[_touch].frame <= frame) {
        Engine::PointerEvent event = _replay.touches[_touch++].event;
        event.position *= _scale;
        Engine::PointerInput::Push(event);
    }
}

bool ReplayPlayer::AfterFrame() {
    const bool ended = _watch.AfterFrame();
    if (ended) _hold.Apply();
    // Past the last checked attempt, endings are still taken from the watch but compared with
    // nothing.
    if (_checked == _attempts) {
        if (ended) _watch.Finish();
        return true;
    }
    const Replay::Ending& expected = _replay.endings[_checked];
    const int64_t frame = Engine::Time::FrameCount();
    if (!ended) {
        // With an ending recorded at frame 500, a run still going at 499 is fine; at 500 it has
        // differed.
        if (frame < expected.frame) return true;
        return Differs(
            fmt::format("attempt {} had not ended by frame {}, where it ended in the "
                        "recording",
                        expected.attempt, expected.frame));
    }
    const AttemptRecord record = _watch.Finish();
    Replay::Ending actual;
    actual.attempt = expected.attempt;
    actual.decisionFrame = record.decisionFrame;
    actual.ringAngle = record.ringAngle;
    actual.won = record.won;
    actual.percent = record.percent;
    actual.frame = frame;
    // Parsing and dumping again drops the writer's whitespace, so the profile is compared as
    // compact JSON text.
    actual.profile = Game::User() ? nlohmann::json::parse(Engine::Json::Write(*Game::User())).dump()
                                  : std::string("{}");
    const auto said = [](const Replay::Ending& e) {
        return fmt::format(
            "decided at frame {} with the ring at {} degrees, {} at {}%, saved at "
            "frame {}",
            e.decisionFrame, e.ringAngle, e.won ? "won" : "lost", e.percent, e.frame);
    };
    if (!(actual == expected))
        return Differs(fmt::format(
            "attempt {} was {}; in the recording {}{}", expected.attempt, said(actual),
            said(expected), actual.profile == expected.profile ? "" : ", with another profile"));
    Engine::Log::Info(
        fmt::format("Replay: attempt {} ended as recorded: {}", expected.attempt, said(actual)));
    ++_checked;
    return true;
}

bool ReplayPlayer::Differs(const std::string& p_what) {
    Engine::Log::Error("Replay: the run went otherwise than the recording: " + p_what);
    return false;
}

}  // namespace Tarvo
