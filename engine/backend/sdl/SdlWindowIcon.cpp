/*
 * Loads a PNG and lends its pixels to a temporary SDL surface that becomes the window's icon. A
 * failed load or surface is logged and ends the call early.
 */
#include "engine/backend/sdl/SdlWindowIcon.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

namespace Engine {

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png) {
    // Declared outside the `try` so that the pixels outlive the surface.
    std::shared_ptr<Texture> picture;
    try {
        picture = ImageFile::LoadPng(png.string());
    } catch (const std::exception& e) {
        Log::Warning(std::string("the window has no icon: ") + e.what());
        return;
    }
    // The surface only borrows the pixels, which live until the icon is set.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture->PixelData(), picture->Width(), picture->Height(), 32, picture->Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("the window has no icon: ") + SDL_GetError());
        return;
    }
    // SDL keeps its own copy, so the surface can go straight after.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace Engine
