// A replay file's bytes as `tarvo --replay` reads them. The only error allowed out is the
// reader's own, and a replay it returns holds only what a recording could: touches, keys,
// frame times, screen sizes and pauses in frame order, frame times and screens that can be
// played, and no frame beyond what a recording reaches.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "game/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const Tarvo::Replay replay = Tarvo::Replay::Read(in, "fuzz.replay");
        const auto& start = replay.start;
        bool sound = start.frameSeconds > 0 && start.frameSeconds <= 1 && start.screenWidth > 0 &&
                     start.screenHeight > 0 && replay.LastFrame() <= Tarvo::Replay::kMaxFrames;
        for (size_t i = 1; i < replay.touches.size(); ++i)
            sound = sound && replay.touches[i - 1].frame <= replay.touches[i].frame;
        for (size_t i = 1; i < replay.keys.size(); ++i)
            sound = sound && replay.keys[i - 1].frame <= replay.keys[i].frame;
        for (size_t i = 0; i < replay.steps.size(); ++i)
            sound = sound && replay.steps[i].seconds >= 0 && replay.steps[i].seconds <= 1 &&
                    (i == 0 || replay.steps[i - 1].frame < replay.steps[i].frame);
        for (size_t i = 0; i < replay.resizes.size(); ++i)
            sound = sound && replay.resizes[i].width > 0 && replay.resizes[i].height > 0 &&
                    (i == 0 || replay.resizes[i - 1].frame < replay.resizes[i].frame);
        for (size_t i = 1; i < replay.pauses.size(); ++i)
            sound = sound && replay.pauses[i - 1].frame < replay.pauses[i].frame;
        for (const Tarvo::Replay::Ending& ending : replay.endings)
            sound = sound && ending.decisionFrame <= ending.frame;
        if (!sound) {
            std::cerr << "replay fuzzer: a replay was read that no recording makes\n";
            std::abort();
        }
    } catch (const Tarvo::ReplayError&) {
    }
    return 0;
}
