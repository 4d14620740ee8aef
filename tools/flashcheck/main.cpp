// Checks a sequence of frames against the photosensitivity limits: no more than three general
// or red flashes in any one second over a quarter or more of the screen.
//
//     flashcheck [--fps N] DIR    DIR's PNG files in name order, N frames a second (default 60)
//
// Prints each second's worst window and exits 1 when any fails, naming the worst; 2 for a bad
// command line or frames that cannot be read.
#include <iostream>
#include <string>

#include "tools/flashcheck/FrameFolder.h"

namespace {

// Blocks of 4 × 4 pixels: far finer than any flash that could cover a quarter of a screen.
constexpr int kBlock = 4;

int Usage() {
    std::cerr << "usage: flashcheck [--fps N] DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int fps = 60;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fps" && i + 1 < argc) {
            const std::string value = argv[++i];
            size_t used = 0;
            try {
                fps = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != value.size() || fps < 1 || fps > 1000) return Usage();
        } else if (folder.empty() && !arg.starts_with("--")) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) return Usage();
    try {
        const FlashCheck::FlashCounter counter =
            FlashCheck::CountFlashes(FlashCheck::FramesIn(folder), kBlock);
        return FlashCheck::Report(counter, fps, std::cout);
    } catch (const std::exception& error) {
        std::cerr << "flashcheck: " << error.what() << "\n";
        return 2;
    }
}
