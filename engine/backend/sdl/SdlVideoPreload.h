#pragma once

#include <atomic>
#include <thread>

namespace Engine {

/// Starts SDL's video subsystem and loads its OpenGL driver on a helper thread, so that the
/// driver's loading (tens of milliseconds for a software renderer, mostly the dynamic linking
/// of its libraries) runs while the game loads its scene. `SdlWindow` waits for it before it
/// opens the window; whatever fails here fails there again with SDL's own message.
/// Make it before the window and let it go after; nothing else may call SDL while it loads.
class SdlVideoPreload {
public:
    SdlVideoPreload();
    ~SdlVideoPreload();
    SdlVideoPreload(const SdlVideoPreload&) = delete;
    SdlVideoPreload& operator=(const SdlVideoPreload&) = delete;

    /// Returns once the driver is loaded or has failed to load.
    void Wait();

    /// The window's hints and context attributes, which the driver is loaded for; callable
    /// again, once the video subsystem is started.
    static void SetHints();
    static void SetContextAttributes();

private:
    bool m_videoStarted = false;
    std::atomic<bool> m_loaded = false;
    std::thread m_loader;
};

}  // namespace Engine
