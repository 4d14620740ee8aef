#pragma once

#include <filesystem>

struct SDL_Window;

namespace Engine {

/// Gives `window` the picture of a PNG file as its icon (the task bar's and the title bar's).
/// A file that cannot be read leaves the window without one and logs a warning: the game
/// plays the same without it.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png);

}  // namespace Engine
