/*
 * Opens the window and its OpenGL context in the constructor and takes them down in reverse order
 * in the destructor. A constructor that throws never reaches its destructor, so each failing step
 * there first undoes what the earlier ones made. `RefreshSize` is where size, safe area and dpi
 * reach `Screen`; the constructor and `SetSafeAreaInsets` both end with it, and a resize must call
 * it too. `SetFullscreen` keeps the windowed size so that it can be restored.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include "engine/backend/sdl/GlApi.h"

#include "engine/backend/sdl/SdlVideoPreload.h"
#include "engine/backend/sdl/SdlWindowIcon.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

std::string SdlMessage(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// Keeps the portrait shape and leaves room for the desktop's bars. A surface without a display
// keeps the size asked for, so its pictures do not depend on the machine.
void FitToDisplay(int& width, int& height) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") return;
    SDL_Rect usable;
    // Without usable bounds the size asked for stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // One factor for both sides keeps the shape, and the 1.0 stops it from enlarging. For 540 by
    // 960 on a usable 1920 by 800, the height allows 760 / 960, about 0.79, giving roughly 427 by
    // 760.
    const float scale =
        std::min({1.0f, usable.w * 0.95f / float(width), usable.h * 0.95f / float(height)});
    width = std::max(1, int(float(width) * scale));
    height = std::max(1, int(float(height) * scale));
}

// SDL falls back on its offscreen driver when no display answers; asked for by name, it is a
// test's or a screenshot's choice.
bool OffscreenByDefault() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Searched for rather than compared, because the variable may list several drivers separated
    // by commas.
    return !asked || std::string_view(asked).find("offscreen") == std::string_view::npos;
}

}  // namespace

SdlWindow::SdlWindow(const Settings& settings) : m_safeAreaInsets(settings.safeAreaInsets) {
    // The preload's thread may still be inside SDL, so it must finish before the first SDL call
    // here.
    if (settings.preload) settings.preload->Wait();
    SdlVideoPreload::SetHints();
    // SDL counts starts of a subsystem, so this one pairs with this class's own quit and leaves
    // the preload's start in force.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError(SdlMessage("no video device"));
    if (OffscreenByDefault()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError(
            "no display was found (DISPLAY and WAYLAND_DISPLAY name none that answers), so the "
            "window would be drawn where nobody sees it; SDL_VIDEODRIVER=offscreen asks for that");
    }
    // Must come before the window and context are created, as SDL reads the attributes then.
    SdlVideoPreload::SetContextAttributes();

    int width = std::max(1, settings.width), height = std::max(1, settings.height);
    FitToDisplay(width, height);
    // Kept even when the window is about to open fullscreen, so there is a size to go back to.
    m_windowedWidth = width;
    m_windowedHeight = height;
    m_window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        // Built before the clean-up, whose own SDL calls could replace the error text.
        std::string message = SdlMessage("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError(message);
    }
    if (!settings.icon.empty()) SetWindowIcon(m_window, settings.icon);
    m_context = SDL_GL_CreateContext(m_window);
#ifdef __EMSCRIPTEN__
    const bool es3 = true;  // the page links WebGL2 alone
#else
    // epoxy gives the version as ten times the major number plus the minor, so 30 is 3.0 and 3.2
    // reads as 32. It asks the current context, which `SDL_GL_CreateContext` has just made
    // current.
    const bool es3 = !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
#endif
    if (!m_context || !es3) {
        std::string message = m_context ? std::string("the context is not OpenGL ES 3")
                                        : SdlMessage("no OpenGL ES 3.0 context");
        if (m_context) SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError(message);
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // True only if vsync was asked for and the driver accepted it.
    m_vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    if (settings.fullscreen) SetFullscreen(true);
    // Last, so that `Screen` gets the size after any switch to fullscreen.
    RefreshSize();
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(m_window);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool SdlWindow::SetFullscreen(bool fullscreen) {
    // Leaving early also protects the stored windowed size, which a repeated request would
    // overwrite with the display's.
    if (fullscreen == Fullscreen()) return true;
    if (fullscreen) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (!fullscreen) SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
    return true;
}

bool SdlWindow::Fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test covers the mode `SetFullscreen`
    // uses.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::Maximised() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlWindow::RefreshSize() {
    SDL_GL_GetDrawableSize(m_window, &m_pixelWidth, &m_pixelHeight);
    // Never below 1, so code that divides by the size, such as `SdlEventInjector::Touch`, does not
    // meet a zero.
    m_pixelWidth = std::max(1, m_pixelWidth);
    m_pixelHeight = std::max(1, m_pixelHeight);
    Screen::SetSize(m_pixelWidth, m_pixelHeight);
    // A desktop window has no notch or system bar over it, unless one is simulated.
    const Vector2 points = PointSize();
    // Insets are kept in points but `Screen` takes pixels: 1920 pixels over 960 points is 2 per
    // point, so a 30-point top band becomes 60 pixels.
    const float perPointX = float(m_pixelWidth) / points.x;
    const float perPointY = float(m_pixelHeight) / points.y;
    Screen::SetSafeAreaInsets(
        {m_safeAreaInsets.top * perPointY, m_safeAreaInsets.bottom * perPointY,
         m_safeAreaInsets.left * perPointX, m_safeAreaInsets.right * perPointX});
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    // When the dpi cannot be read, `Screen` keeps the value it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
}

void SdlWindow::SetSafeAreaInsets(const Screen::Insets& insets) {
    m_safeAreaInsets = insets;
    RefreshSize();
}

Vector2 SdlWindow::PointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {float(std::max(1, w)), float(std::max(1, h))};
}

unsigned SdlWindow::WindowId() const {
    return SDL_GetWindowID(m_window);
}

std::string SdlWindow::Description() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // `glGetString` returns null on failure, and a `std::string` must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() +
           " video)";
}

}  // namespace Engine
