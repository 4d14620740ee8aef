/*
 * Drives the game one frame at a time: input is given first, then `_step` runs a frame in which
 * the game can react to it. `Run` repeats `PlayAttempt` and stops at the first outcome other than
 * `Played`. Within an attempt, `_endScreen` acts until an undecided level is there, then the bot
 * plays it while the tracker follows.
 */
#include "game/bots/LevelRunner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/bots/Bot.h"

namespace Tarvo {

LevelRunner::LevelRunner(FrameStep p_step, Bot& p_bot) : _step(std::move(p_step)), _bot(p_bot) {}

LevelRunner::Outcome LevelRunner::Run(int p_attempts, double p_maxSeconds) {
    for (int attempt = 1; attempt <= p_attempts; ++attempt)
        if (const Outcome outcome = PlayAttempt(attempt, p_attempts, p_maxSeconds);
            outcome != Outcome::Played)
            return outcome;
    Engine::Log::Info(fmt::format("Played {} attempts: {} won, {} lost", p_attempts, _wins,
                                  p_attempts - _wins));
    return Outcome::Played;
}

LevelRunner::Outcome LevelRunner::PlayAttempt(int p_number, int p_attempts, double p_maxSeconds) {
    const auto interrupted = [&] {
        Engine::Log::Warning(fmt::format("Interrupted in attempt {}/{}; it is not counted",
                                         p_number, p_attempts));
        return Outcome::Interrupted;
    };
    // Both loops below measure from this moment, so time spent leaving the end screen uses up the
    // same limit as play.
    const double start = Engine::Time::Clock();
    const auto timedOut = [&] {
        Engine::Log::Error(fmt::format("Attempt {} did not end within {:g} s of game time",
                                       p_number, p_maxSeconds));
        return Outcome::TimedOut;
    };
    // A decided level (the previous attempt's) leads on to the next through its end-of-level
    // screen, tapped through as a player would; an undecided one is played as it is.
    while (!GameController::Instance() || GameController::IsGameOver()) {
        if (Engine::Time::Clock() - start > p_maxSeconds) return timedOut();
        _endScreen.Act(_bot);
        if (!_step()) return interrupted();
    }
    // Read before play, since the profile's level may have moved on by the time the result is
    // logged beside the next level.
    const int level = Game::User() ? Game::User()->m_level : 0;
    _bot.BeginAttempt();
    _tracker.Begin(p_number);
    while (!GameController::IsLevelEnded()) {
        if (Engine::Time::Clock() - start > p_maxSeconds) return timedOut();
        _bot.Act();
        if (!_step()) return interrupted();
        // Reached only after a frame has run: a refused step returns first, so the tracker is not
        // told of a frame that did not happen.
        _tracker.AfterFrame();
    }
    const AttemptRecord record = _tracker.Finish();
    _wins += record.won ? 1 : 0;
    Engine::Log::Info(
        fmt::format("Attempt {}/{}: level {} {} at {}% after {:.1f} s of play; next level {}, "
                    "difficulty {:.4f}",
                    p_number, p_attempts, level, record.won ? "won" : "lost", record.percent,
                    record.playSeconds, Game::User()->m_level, Game::User()->m_coefDifficulty));
    // Timed-out and interrupted attempts return earlier, so they add no win and do not reach the
    // sink.
    if (_onAttempt) _onAttempt(record);
    return Outcome::Played;
}

}  // namespace Tarvo
