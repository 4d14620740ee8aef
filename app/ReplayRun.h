#pragma once

#include <atomic>
#include <optional>

#include "LaunchOptions.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayer.h"

namespace Tarvo {
class GameSession;
}

/// The replay `--replay` names, read before the engine starts, with the options it fixes set
/// from it: the seed and the frame time. None without `--replay`; throws `Tarvo::ReplayError`
/// when the file is not a replay this build can play.
std::optional<Tarvo::Replay> ReadReplay(LaunchOptions& options);

/// Plays `replay` back on the session's host at its recorded frame times: 0 once every attempt
/// checked ended as recorded, 1 at the first difference, when the host stops first or when
/// `--levels` asks for more attempts than the replay holds (those it holds are played), 128 +
/// the signal in `interrupted` when one stopped it. On a window's `screen` the touches are
/// scaled to it, exactly when the scale is a power of two.
int RunReplay(Tarvo::GameSession& session, const Tarvo::Replay& replay,
              Tarvo::ReplayPlayer::Screen screen, const LaunchOptions& options,
              const std::atomic<int>& interrupted);
