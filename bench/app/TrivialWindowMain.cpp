// The least a window can be: an SDL window with an OpenGL ES 3 context that clears and
// presents frames, and nothing else. startup_time runs it beside the game as the floor of a
// window's start-up and memory. Writes "First frame shown" to standard error once its first
// frame is presented and drawn, as the game does.
// Usage: trivial_window WIDTH HEIGHT FRAMES

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("trivial", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                         SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    using Clear = void (*)(unsigned);
    using ClearColor = void (*)(float, float, float, float);
    using Finish = void (*)();
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    constexpr unsigned kColorBufferBit = 0x4000;
    for (int frame = 1; frame <= frames; ++frame) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        clearColor(0.03f, 0.03f, 0.07f, 1);
        clear(kColorBufferBit);
        SDL_GL_SwapWindow(window);
        finish();
        if (frame == 1) std::fputs("First frame shown\n", stderr);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
