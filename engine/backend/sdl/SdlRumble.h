#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

/// Fills the engine's rumble facade with SDL's game controllers: every connected controller
/// that can rumble takes the request. Controllers come and go with their SDL events. Where the
/// controller subsystem does not start, rumble stays unfilled and nothing else changes.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// Opens or closes controllers on their device events; ignores every other event.
    void Handle(const SDL_Event& event);

private:
    bool Play(float low, float high, int64_t milliseconds);

    bool m_started = false;
    std::vector<void*> m_controllers;  // SDL_GameController, owned: opened here
};

}  // namespace Engine
