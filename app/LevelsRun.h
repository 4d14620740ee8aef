#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "LaunchOptions.h"

namespace Engine {
class HeadlessBackend;
}
namespace Tarvo {
class Bot;
}

/// The bot that `--bot` names, with the limits and the continue rate the options give it; its
/// continue choices drawn from `seed`.
std::unique_ptr<Tarvo::Bot> MakeBot(const LaunchOptions& options, uint64_t seed);

/// Whether a `--levels` run shows its progress as one line rewritten on a terminal: then only
/// warnings and errors are logged besides it, unless `--verbose`.
bool ProgressOnTerminal(const LaunchOptions& options);

/// Plays the `--levels` attempts on `backend` with the bot the options name, writing the
/// report and the progress, and the tables of the run on standard output at the end. Returns
/// the exit code: 0 once every attempt was played, 128 + the signal in `interrupted` when one
/// stopped the run, 1 otherwise. Throws when the report cannot be written.
int RunLevels(Engine::HeadlessBackend& backend, const LaunchOptions& options, uint64_t seed,
              const std::atomic<int>& interrupted);
