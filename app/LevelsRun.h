#pragma once

#include <atomic>
#include <cstdint>

#include "LaunchOptions.h"
#include "game/bots/BotFactory.h"

namespace Tarvo {
class GameSession;
}

/// The bot that `--bot` names, with the limits and the continue rate the options give it.
Tarvo::BotChoice BotOf(const LaunchOptions& options);

/// Whether a `--levels` run shows its progress as one line rewritten on a terminal: then only
/// warnings and errors are logged besides it, unless `--verbose`.
bool ProgressOnTerminal(const LaunchOptions& options);

/// Plays the `--levels` attempts on the session's headless host with the bot the options
/// name, writing the report and the progress, and the tables of the run on standard output at
/// the end. Returns the exit code: 0 once every attempt was played, 128 + the signal in
/// `interrupted` when one stopped the run, 1 otherwise. Throws when the report cannot be
/// written.
int RunLevels(Tarvo::GameSession& session, const LaunchOptions& options, uint64_t seed,
              const std::atomic<int>& interrupted);
