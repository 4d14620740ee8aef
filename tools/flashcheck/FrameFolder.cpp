/*
 * Turns a folder of PNG frames into a flash verdict. `FramesIn` fixes the playing order,
 * `CountFlashes` decodes one picture at a time and feeds its cells to a `FlashCounter`, and
 * `Report` groups the counter's windows by the second they start in. Unusable input ends in an
 * exception, a failing sequence in the return value 1.
 */
#include "tools/flashcheck/FrameFolder.h"

#include <algorithm>
#include <ostream>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

namespace FlashCheck {

std::vector<std::filesystem::path> FramesIn(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error(fmt::format("{} is not a folder of frames", folder.string()));
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            frames.push_back(entry.path());
    // Directory iteration has no set order, and flashes depend on which frame follows which. Names
    // compare as text, so frame10.png comes before frame2.png unless the numbers are zero-padded.
    std::sort(frames.begin(), frames.end());
    return frames;
}

FlashCounter CountFlashes(const std::vector<std::filesystem::path>& frames, int block,
                          Limits limits) {
    // Empty until the first picture is decoded, since the counter needs its number of cells when
    // built.
    std::optional<FlashCounter> counter;
    int width = 0, height = 0;
    for (const std::filesystem::path& frame : frames) {
        const auto picture = Engine::ImageFile::LoadPng(frame.string());
        if (!counter) {
            width = picture->Width();
            height = picture->Height();
            counter.emplace(CellsOf(picture->Pixels().data(), width, height, block).size(),
                            limits);
        } else if (picture->Width() != width || picture->Height() != height) {
            // The cell count alone would not tell: in blocks of 4, pictures of 8x4 and 4x8 both
            // have two cells.
            throw std::runtime_error(fmt::format("{} is {}x{}, the first frame {}x{}",
                                                 frame.string(), picture->Width(),
                                                 picture->Height(), width, height));
        }
        counter->Add(CellsOf(picture->Pixels().data(), width, height, block));
    }
    if (!counter) throw std::runtime_error("no PNG frames to check");
    return std::move(*counter);
}

int Report(const FlashCounter& counter, int fps, std::ostream& out) {
    const std::vector<WindowFigures> windows = counter.Windows(fps);
    out << fmt::format("{} frames at {} frames a second; each second's worst one-second window:\n",
                       counter.Frames(), fps);
    const WindowFigures* worst = nullptr;
    // 150 frames at 60 a second give 91 windows: the first row takes those starting at frames 0 to
    // 59, the second those at 60 to 90.
    for (size_t second = 0; second * size_t(fps) < windows.size(); ++second) {
        const auto from = windows.begin() + std::ptrdiff_t(second * size_t(fps));
        const auto to = windows.begin() +
                        std::ptrdiff_t(std::min(windows.size(), (second + 1) * size_t(fps)));
        // `Worse` sorts the worse window first, so the minimum is the worst one, and the earliest
        // among equals.
        const WindowFigures& worstHere = *std::min_element(from, to, Worse);
        out << "  " << Describe(worstHere, fps) << "\n";
        if (!worst || Worse(worstHere, *worst)) worst = &worstHere;
    }
    // Failing windows sort ahead of passing ones, so this one window settles the verdict for all.
    if (worst->fails) {
        out << "FAIL: worst second " << Describe(*worst, fps) << "\n";
        return 1;
    }
    out << "pass: no second flashes more than 3 times over a quarter of the screen\n";
    return 0;
}

}  // namespace FlashCheck
