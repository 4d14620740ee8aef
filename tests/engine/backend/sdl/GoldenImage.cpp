/*
 * Checks a rendered picture against a stored PNG, or replaces that PNG when the environment asks
 * for it. A comparison saves the actual picture, loads the expected one, requires equal sizes and
 * then counts the mismatching pixels while painting a difference image. That image reaches the
 * disk only when the count is too high.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/ImageFile.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Texture.h"

namespace {

// The limit itself still matches: a channel off by 8 passes, one off by 9 does not.
constexpr int kChannelTolerance = 8;

// Only the exact text "1" switches updating on; an unset variable or another value leaves the
// comparison in force.
bool Updating() {
    const char* update = std::getenv("TARVO_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Engine::Texture& actual,
                                         const std::filesystem::path& golden,
                                         double maxMismatchShare) {
    const std::string name = golden.stem().string();
    if (Updating()) {
        Engine::ImageFile::SavePng(actual, golden.string());
        return ::testing::AssertionSuccess() << "golden image " << golden << " written";
    }
    const std::filesystem::path out = "golden-out";
    std::filesystem::create_directories(out);
    const std::string actualPath = (out / (name + ".actual.png")).string();
    // Saved before anything can fail, so each failure message below can name a picture that
    // exists. It is written for a matching picture too.
    Engine::ImageFile::SavePng(actual, actualPath);

    std::shared_ptr<Engine::Texture> expected;
    try {
        expected = Engine::ImageFile::LoadPng(golden.string());
    } catch (const Engine::RenderFileError& e) {
        return ::testing::AssertionFailure() << e.what() << "; the picture is in " << actualPath
                                             << " (TARVO_UPDATE_GOLDEN=1 makes it the golden one)";
    }
    // The loop below reads both pixel buffers with the same index, so the sizes must agree before
    // it starts.
    if (expected->Width() != actual.Width() || expected->Height() != actual.Height())
        return ::testing::AssertionFailure()
               << "size " << actual.Width() << "x" << actual.Height() << ", golden "
               << expected->Width() << "x" << expected->Height() << "; see " << actualPath;

    Engine::Texture diff(name + " diff", actual.Width(), actual.Height());
    int mismatches = 0;
    const uint8_t* a = actual.Pixels().data();
    const uint8_t* e = expected->Pixels().data();
    uint8_t* d = diff.PixelData();
    // Each step covers one pixel of four bytes. A pixel counts once, however many of its channels
    // are off.
    for (size_t i = 0; i < actual.Pixels().size(); i += 4) {
        bool off = false;
        for (size_t c = 0; c < 4; ++c)
            off = off || std::abs(int(a[i + c]) - int(e[i + c])) > kChannelTolerance;
        mismatches += off;
        // Mismatches in red over a faint copy of the expected picture.
        d[i] = off ? 255 : e[i] / 4;
        d[i + 1] = off ? 0 : e[i + 1] / 4;
        d[i + 2] = off ? 0 : e[i + 2] / 4;
        // Alpha is forced to opaque, so a mismatch in a transparent area is visible as well.
        d[i + 3] = 255;
    }
    // For a 64 x 128 picture, which has 8192 pixels, a limit of 0.005 lets 40 mismatches pass and
    // fails at 41.
    const double share = double(mismatches) / (actual.Width() * actual.Height());
    if (share <= maxMismatchShare) return ::testing::AssertionSuccess();
    const std::string diffPath = (out / (name + ".diff.png")).string();
    // The pixels were written through a raw pointer, so the texture is told of the change
    // explicitly.
    diff.MarkChanged();
    Engine::ImageFile::SavePng(diff, diffPath);
    return ::testing::AssertionFailure()
           << mismatches << " pixels differ from " << golden << "; actual " << actualPath
           << ", difference " << diffPath;
}
