#include "engine/backend/sdl/SdlVideoPreload.h"

#include <SDL.h>

namespace Engine {

SdlVideoPreload::SdlVideoPreload() {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    m_videoStarted = true;
    // Which library SDL loads depends on the context asked for.
    SetContextAttributes();
    m_loader = std::thread([this] { m_loaded = SDL_GL_LoadLibrary(nullptr) == 0; });
}

SdlVideoPreload::~SdlVideoPreload() {
    Wait();
    if (m_loaded) SDL_GL_UnloadLibrary();
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlVideoPreload::Wait() {
    if (m_loader.joinable()) m_loader.join();
}

void SdlVideoPreload::SetHints() {
    // Touches and mouse clicks each arrive once, as themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
}

void SdlVideoPreload::SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The 2D renderer draws in order and never tests depth or stencil: no such buffers to
    // allocate and clear.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace Engine
