/*
 * Checks textures whose pixels come from a function passed to the constructor. The function runs
 * on the first read of the pixels and its result is kept; replacing the whole picture first means
 * it is not run. When it throws or returns the wrong number of bytes, the texture logs an error
 * and reads as transparent.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

#include "support/EngineTest.h"

namespace {

using Engine::Color;
using Engine::Texture;
using Engine::TextureFormat;

class TextureTest : public EngineTest {};

TEST_F(TextureTest, PixelsFromASourceAreMadeOnceWhenFirstNeeded) {
    int made = 0;
    Texture texture("made", 2, 1, TextureFormat::RGBA8, [&made] {
        ++made;
        return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
    });
    EXPECT_TRUE(texture.PixelsPending());
    EXPECT_EQ(2, texture.Width());
    EXPECT_EQ(0, made) << "size and format are known without the pixels";
    EXPECT_EQ((Color{1, 0, 0, 1}), texture.GetPixel(0, 0));
    EXPECT_EQ((Color{0, 0, 1, 1}), texture.GetPixel(1, 0));
    EXPECT_EQ(8u, texture.Pixels().size());
    // Two GetPixel calls and one Pixels call share the result of a single run.
    EXPECT_EQ(1, made);
    EXPECT_FALSE(texture.PixelsPending());
}

TEST_F(TextureTest, ReplacingEveryPixelNeverAsksTheSource) {
    // A texture catches what its source throws and logs it, so a wrongful call would show up as a
    // logged "asked" and not as an exception in the test.
    const auto failing = [] () -> std::vector<uint8_t> { throw std::runtime_error("asked"); };
    Texture filled("filled", 2, 2, TextureFormat::RGBA8, failing);
    filled.Fill(Color::White());
    EXPECT_EQ(Color::White(), filled.GetPixel(1, 1));
    Texture replaced("replaced", 1, 1, TextureFormat::RGBA8, failing);
    replaced.SetPixels({1, 2, 3, 4});
    EXPECT_EQ(4u, replaced.Pixels().size());
    Texture resized("resized", 1, 1, TextureFormat::RGBA8, failing);
    resized.Resize(3, 3);
    // The new size counts: 3 x 3 pixels of 4 bytes.
    EXPECT_EQ(36u, resized.Pixels().size());
    EXPECT_EQ(0, log->Count(Engine::LogLevel::Error, "asked"));
}

// A picture that passed its checks at load and still fails to decode when first drawn.
TEST_F(TextureTest, ASourceThatFailsIsLoggedAndLeavesTheTextureTransparent) {
    Texture thrown("Sprites/Bad", 2, 2, TextureFormat::RGBA8,
                   [] () -> std::vector<uint8_t> { throw std::runtime_error("inflate failed"); });
    EXPECT_EQ(Color::Clear(), thrown.GetPixel(1, 1));
    // The buffer still has its full 2 x 2 x 4 bytes after a failure, so code that indexes by size
    // stays in range.
    EXPECT_EQ(16u, thrown.Pixels().size());
    EXPECT_EQ(1, log->Count(Engine::LogLevel::Error, "'Sprites/Bad': inflate failed"));

    // The 3 bytes are all 255, so a clear pixel shows that short data is discarded whole and not
    // copied in part.
    Texture cut("Sprites/Short", 2, 2, TextureFormat::RGBA8,
                   [] { return std::vector<uint8_t>(3, 255); });
    EXPECT_EQ(Color::Clear(), cut.GetPixel(0, 0));
    EXPECT_EQ(1, log->Count(Engine::LogLevel::Error, "'Sprites/Short': 3 bytes made, 16 expected"));
}

}  // namespace
