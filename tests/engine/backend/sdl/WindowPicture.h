#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class SdlBackend;
class Texture;
}  // namespace Engine

/// A colour of a saved picture, 0..255 a channel.
struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

/// Saves what the window's last frame drew as `name` in $TARVO_SCREENSHOT_DIR, or in `folder`
/// when that is not set, and reads it back.
std::shared_ptr<Engine::Texture> SaveWindowPicture(Engine::SdlBackend& backend,
                                                   const std::string& name,
                                                   const std::filesystem::path& folder);

/// The colour at a fraction of the picture's width and height, from its top-left corner.
Rgb ColourAt(const Engine::Texture& picture, float x, float y);
