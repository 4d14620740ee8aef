/*
 * Saves the window's picture as a PNG and loads it back, and samples a loaded picture by relative
 * position, so that checks need not know its size in pixels.
 */
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

std::shared_ptr<Engine::Texture> SaveWindowPicture(Engine::SdlBackend& backend,
                                                   const std::string& name,
                                                   const std::filesystem::path& folder) {
    const char* dir = std::getenv("TARVO_SCREENSHOT_DIR");
    const std::filesystem::path path = (dir ? std::filesystem::path(dir) : folder) / name;
    // A failed save is recorded as a test failure but does not return early; the load still runs.
    EXPECT_TRUE(backend.SaveScreenshot(path.string()));
    return Engine::ImageFile::LoadPng(path.string());
}

Rgb ColourAt(const Engine::Texture& picture, float x, float y) {
    // Scaling by width - 1 keeps x = 1 on the last column: with a width of 101, 0.5 gives 50 and 1
    // gives 100. Nothing clamps x or y, so both must lie in 0..1.
    const int px = int(x * float(picture.Width() - 1));
    const int py = int(y * float(picture.Height() - 1));
    const auto& pixels = picture.Pixels();
    // Rows are stored from the top, as the file has them.
    const size_t i = (size_t(py) * size_t(picture.Width()) + size_t(px)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}
