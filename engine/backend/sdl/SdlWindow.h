#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"

struct SDL_Window;

namespace Engine {

class SdlVideoPreload;

/// A window or its context could not be made; the text says why (SDL's own message).
class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's window with its OpenGL ES 3.0 context: portrait, resizable, drawn at the
/// display's full pixel density. Under SDL's offscreen video driver it is an invisible
/// surface with the same context. One per process; it owns SDL's video subsystem.
class SdlWindow {
public:
    struct Settings {
        std::string title = "Tarvo";
        /// PNG picture of the window's icon; empty: the desktop's default.
        std::filesystem::path icon;
        /// Requested client size in screen points; shrunk, keeping its shape, to fit the
        /// display.
        int width = 540;
        int height = 960;
        bool vsync = true;
        /// The driver's loading started earlier, waited for before the window opens; not
        /// owned, may be null.
        SdlVideoPreload* preload = nullptr;
        /// Bands of the window, in screen points, that the safe area leaves out as a phone's
        /// notch and bars would; none: the whole window is safe.
        Screen::Insets safeAreaInsets;
        /// Opens covering the display; `width` and `height` stay the size it returns to.
        bool fullscreen = false;
    };

    /// Opens the window, makes the context current and keeps the current runtime's `Screen`
    /// to its drawable size.
    /// Throws `SdlError` when there is no video device or no ES 3 context.
    explicit SdlWindow(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Shows the frame drawn into the default framebuffer.
    void Swap();
    /// Whether the swap waits for the display's refresh.
    bool VsyncEnabled() const { return m_vsync; }
    /// Display refresh rate in Hz; 0 when unknown.
    int RefreshRate() const;

    /// Covers the whole display (a borderless window of the desktop's resolution), or goes back
    /// to the window's own size; false when the driver refuses.
    bool SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    /// Maximised by the window manager: its size is the desktop's, not one the player chose.
    bool Maximised() const;

    /// Reads the drawable size again and passes it to `Screen` (after a resize).
    void RefreshSize();
    /// The bands the safe area leaves out, in screen points, when they change while the window
    /// lives (a phone's notch after a rotation); passed to `Screen` at once.
    void SetSafeAreaInsets(const Screen::Insets& insets);
    /// Drawable size, pixels.
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    /// Client size, screen points (smaller than pixels on high-density displays).
    Vector2 PointSize() const;
    unsigned WindowId() const;
    /// "OpenGL ES 3.2 Mesa ..." and the renderer's name, for the log.
    std::string Description() const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_vsync = false;
    int m_pixelWidth = 1;
    int m_pixelHeight = 1;
    // Points; what leaving fullscreen goes back to, as not every driver restores it.
    int m_windowedWidth = 1;
    int m_windowedHeight = 1;
    Screen::Insets m_safeAreaInsets;
};

}  // namespace Engine
