/*
 * Writes two-second PNG sequences of alternating colours into a temporary folder, reads them back
 * through `FramesIn` and `CountFlashes`, and compares the status from `Report` and the worst
 * figures from `Windows` with a table. A second test feeds in folders that cannot be measured and
 * expects exceptions.
 */
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "tools/flashcheck/FrameFolder.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr int kSide = 32;

// Two seconds at 60 frames a second: the top `rows` of each frame in `a` for `half` frames,
// then in `b` for as many, and so on; the rest mid grey.
void WriteSequence(const std::filesystem::path& folder, Rgb a, Rgb b, int half, int rows) {
    for (int frame = 0; frame < 120; ++frame) {
        // Testing `half` first avoids dividing by zero and makes 0 mean a still sequence. With
        // `half` 6, frames 0-5 show `a` and 6-11 show `b`, as 6 / 6 is odd.
        const Rgb top = half > 0 && (frame / half) % 2 ? b : a;
        std::vector<uint8_t> pixels;
        for (int y = 0; y < kSide; ++y) {
            const Rgb c = y < rows ? top : Rgb{128, 128, 128};
            for (int x = 0; x < kSide; ++x) pixels.insert(pixels.end(), {c.r, c.g, c.b, 255});
        }
        Engine::Texture picture("frame", kSide, kSide);
        picture.SetPixels(std::move(pixels));
        // Four padded digits make the names sort in frame order; without them f10 would sort
        // before f2.
        Engine::ImageFile::SavePng(picture, (folder / fmt::format("f{:04}.png", frame)).string());
    }
}

TEST(FlashCheckTest, FailsFastFlashesOverAQuarterOfTheScreenAndPassesTheRest) {
    const Rgb black{0, 0, 0}, white{255, 255, 255}, grey{128, 128, 128};
    struct Case {
        const char* what;
        Rgb a, b;
        int half;  // frames in each state; 6 is 5 Hz at 60 frames a second
        int rows;  // of 32
        int status;
        int generalFlashes, redFlashes;
    };
    // A 60-frame window holds at most 10 changes when `half` is 6, 6 when it is 10 and 9 when it
    // is 7, giving 5, 3 and 4 flashes as two changes make one. Three still pass. Eight rows of 32
    // are exactly a quarter and already fail. The oranges have a red share of 200 / 280 = 0.71,
    // against 1 for pure red.
    const Case cases[] = {
        {"still", grey, grey, 0, kSide, 0, 0, 0},
        {"5 Hz white", black, white, 6, kSide, 1, 5, 0},
        {"3 Hz white", black, white, 10, kSide, 0, 3, 0},
        {"5 Hz white over an eighth", black, white, 6, 4, 0, 0, 0},
        {"5 Hz white over a quarter", black, white, 6, 8, 1, 5, 0},
        // Both states light: the darker is not below 0.8 of the maximum luminance.
        {"5 Hz between light greys", {238, 238, 238}, white, 6, kSide, 0, 0, 0},
        // A change of luminance of 5 %, below a general flash, is a red flash.
        {"4 Hz red", {200, 0, 0}, {160, 0, 0}, 7, kSide, 1, 0, 4},
        {"4 Hz dark to light orange, not saturated", {200, 80, 0}, {160, 64, 0}, 7, kSide, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder("flashcheck");
        WriteSequence(folder, c.a, c.b, c.half, c.rows);
        const FlashCheck::FlashCounter counter =
            FlashCheck::CountFlashes(FlashCheck::FramesIn(folder), 4);
        std::ostringstream report;
        EXPECT_EQ(FlashCheck::Report(counter, 60, report), c.status) << c.what << "\n"
                                                                     << report.str();
        // General and red maxima are taken separately, as they may come from different windows.
        int general = 0, red = 0;
        for (const FlashCheck::WindowFigures& w : counter.Windows(60)) {
            general = std::max(general, w.general.flashes);
            red = std::max(red, w.red.flashes);
        }
        EXPECT_EQ(general, c.generalFlashes) << c.what;
        EXPECT_EQ(red, c.redFlashes) << c.what;
        if (c.status) {
            EXPECT_NE(report.str().find("FAIL: worst second"), std::string::npos) << c.what;
        }
    }
}

TEST(FlashCheckTest, RefusesAnEmptyFolderAndFramesOfAnotherSize) {
    TemporaryFolder folder("flashcheck");
    EXPECT_THROW(FlashCheck::CountFlashes(FlashCheck::FramesIn(folder), 4), std::runtime_error);
    EXPECT_THROW(FlashCheck::FramesIn(folder / "missing"), std::runtime_error);
    // Black to black with `half` 0 gives 120 valid frames, so only the picture added next differs
    // in size.
    WriteSequence(folder, {0, 0, 0}, {0, 0, 0}, 0, kSide);
    Engine::Texture small("frame", 8, 8);
    small.SetPixels(std::vector<uint8_t>(8 * 8 * 4, 255));
    // This name sorts after f0119.png, the last frame of the sequence.
    Engine::ImageFile::SavePng(small, (folder / "f9999.png").string());
    EXPECT_THROW(FlashCheck::CountFlashes(FlashCheck::FramesIn(folder), 4), std::runtime_error);
}

}  // namespace
