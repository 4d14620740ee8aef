/*
 * Connects the engine's rumble requests to SDL game controllers. The constructor starts the
 * controller subsystem and installs a handler, device events keep the list of open controllers up
 * to date, and each request goes to all of them. `m_started` guards the rest: if the subsystem did
 * not start, events are ignored and there is nothing to undo.
 */
#include "engine/backend/sdl/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Rumble.h"

namespace Engine {

SdlRumble::SdlRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Debug(fmt::format("No game controllers: {}", SDL_GetError()));
        return;
    }
    m_started = true;
    // Controllers connected before start arrive as "added" events, like later ones.
    Rumble::SetHandler([this](float low, float high, int64_t milliseconds) {
        return Play(low, high, milliseconds);
    });
}

SdlRumble::~SdlRumble() {
    if (!m_started) return;
    // Removed first, because the handler holds `this` and would otherwise outlive it.
    Rumble::SetHandler({});
    for (void* controller : m_controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::Handle(const SDL_Event& event) {
    if (!m_started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added controller `which` is a device index; for a removed one it is an instance
        // id, hence the different lookup below.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            m_controllers.push_back(controller);
            Log::Info(fmt::format("Game controller: {}", SDL_GameControllerName(controller)
                                                             ? SDL_GameControllerName(controller)
                                                             : "unnamed"));
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto found =
            std::find(m_controllers.begin(), m_controllers.end(), static_cast<void*>(gone));
        // Also covers a null `gone`, since only controllers that opened are in the list.
        if (found == m_controllers.end()) return;
        SDL_GameControllerClose(gone);
        m_controllers.erase(found);
    }
}

bool SdlRumble::Play(float low, float high, int64_t milliseconds) {
    // Strengths run from 0 to 1 and are spread over 16 bits: 0.5 becomes 32767.
    const auto motor = [](float strength) { return Uint16(strength * 0xFFFF); };
    // One request lasts ten seconds at most.
    const Uint32 duration = Uint32(std::min<int64_t>(milliseconds, 10'000));
    // True once one controller accepts; `|=` does not short-circuit, so the others are still
    // asked.
    bool taken = false;
    for (void* controller : m_controllers)
        taken |= SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), motor(low),
                                          motor(high), duration) == 0;
    return taken;
}

}  // namespace Engine
