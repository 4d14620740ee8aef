#pragma once

#include <cstdint>

#include "game/replay/Replay.h"

namespace Tarvo {

/// What a replay of this run records it started from, as the game stands now: the build, its
/// designer data, `p_seed`, the first frame's time, the screen and the profile.
Replay::Start StartOfReplay(uint64_t p_seed, float p_frameSeconds, int p_heldLevel);

/// Once the game has loaded: refuses (false, logged) a replay recorded with other designer data,
/// and puts the profile it started from in place of the one loaded.
bool PrepareReplay(const Replay& p_replay);

}  // namespace Tarvo
