#pragma once

#include <cstdint>
#include <memory>

#include "game/replay/AttemptWatch.h"
#include "game/replay/Replay.h"

namespace Tarvo {

/// The replay the windowed game keeps of its run, so that a bug report can carry one: in
/// "replays" under the data folder, which holds the newest few runs' replays. It records
/// every frame the window runs from when it is made, with each frame's own time, and each
/// attempt's ending. A replay that cannot be made or written is logged once, and play goes on.
class WindowReplay {
public:
    /// Once the window is open and the game loaded; `seed` is the engine generator's.
    explicit WindowReplay(uint64_t seed);

    /// After each frame.
    void AfterFrame();

private:
    std::unique_ptr<ReplayWriter> _writer;
    AttemptWatch _watch;
};

}  // namespace Tarvo
