// A replay file's bytes as `tarvo --replay` reads them. The only error allowed out is the
// reader's own, and a replay it returns holds only what a recording could: touches in frame
// order, a frame time and a screen that can be played.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "game/simulation/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const Tarvo::Replay replay = Tarvo::Replay::Read(in, "fuzz.replay");
        const auto& start = replay.start;
        bool sound = start.frameSeconds > 0 && start.frameSeconds <= 1 &&
                     start.screenWidth > 0 && start.screenHeight > 0;
        for (size_t i = 1; i < replay.touches.size(); ++i)
            sound = sound && replay.touches[i - 1].frame <= replay.touches[i].frame;
        if (!sound) {
            std::cerr << "replay fuzzer: a replay was read that no recording makes\n";
            std::abort();
        }
    } catch (const Tarvo::ReplayError&) {
    }
    return 0;
}
