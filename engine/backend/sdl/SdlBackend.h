#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/FrameLimiter.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRumble.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/SteadyFrameTime.h"
#include "engine/backend/sdl/WindowPrefs.h"
#include "engine/platform/FrameHost.h"

namespace Engine {

class GlGraphicsDevice;
class RenderPipeline;
class Runtime;
class Texture;

/// Runs a runtime's frames in real time in a window: events, the frame with its rendering,
/// an optional screenshot, the swap and the pacing. Vsync paces frames where it works; where
/// it does not (no display, a driver that ignores it) or the application asks for fewer
/// frames than the display shows, a frame limiter does, honouring
/// `Application::TargetFrameRate` (60 when the application asks for none).
class SdlBackend : public FrameHost {
public:
    struct Settings {
        SdlWindow::Settings window;
        /// Folder of "Sprite.glsl" and "Blit.glsl"; empty: "shaders" under the asset root.
        std::filesystem::path shaderFolder;
        /// When set, frame `screenshotFrame` (counting from 1) is saved there as a PNG and the
        /// run ends; a picture that cannot be written counts in `FailedScreenshots`.
        std::string screenshotPath;
        int64_t screenshotFrame = 1;
        /// When set, every frame is saved in this folder as it is drawn, "frame-000001.png" on;
        /// a picture that cannot be written ends the run and counts in `FailedScreenshots`.
        std::filesystem::path framesFolder;
        /// Stop after this many frames; 0: until the window is closed or `RequestQuit`.
        int64_t frames = 0;
        /// Game time per frame, seconds, for pictures that do not depend on the machine's
        /// speed; 0: the real time between frames.
        float fixedStep = 0;
        /// Open at the size and fullscreen choice the preferences remember (`window` gives
        /// them when there are none) and remember the player's changes; otherwise the window
        /// is exactly as `window` asks and nothing is saved.
        bool rememberWindow = false;
        /// The caller runs each frame when the display wants one (a page's animation-frame
        /// callback) and must not be held up: no pacing, nothing waited for.
        bool hostPaces = false;
    };

    /// Opens the window; throws `SdlError` (no display or context) or `RenderFileError` (a
    /// built-in shader is missing or does not compile).
    SdlBackend(Runtime& runtime, Settings settings);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Runs frames until the run ends; returns how many ran.
    int64_t Run();
    /// One frame, of `seconds` of game time whatever the clock says (a replay's recorded ones)
    /// or else of the fixed step or the real time since the last; false once the run should
    /// end. The first frame waits for the GPU and says so in the log ("First frame shown"),
    /// which is when a player first sees the game.
    bool RunFrame(std::optional<float> seconds = std::nullopt) override;
    void RequestQuit() { m_quit = true; }

    /// Saves what the last frame drew; logs and returns false when the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    /// Saves the picture of the next frame that fills the whole window to `path`, once it is
    /// drawn and before it is shown. After a change of size (fullscreen) the driver may draw a
    /// few frames at the old size, which leave part of the window unpainted; those are skipped,
    /// for `kWholeFrameWait` frames at most, after which the picture is saved as it is and
    /// counted as failed.
    void ScreenshotNextFrame(std::string path);
    bool ScreenshotPending() const { return !m_nextFrameShot.empty(); }
    /// Pictures asked for by `ScreenshotNextFrame` or `Settings::screenshotPath` that could not
    /// be written or never filled the window (the debug key's are only logged).
    int FailedScreenshots() const { return m_failedScreenshots; }
    static constexpr int kWholeFrameWait = 600;

    SdlWindow& Window() { return *m_window; }
    GlGraphicsDevice& Device() { return *m_device; }
    RenderPipeline& Pipeline() { return *m_pipeline; }
    int64_t FramesRun() const { return m_frames; }

private:
    void PollEvents();
    void Resize();
    void ToggleFullscreen();
    void Pace();
    void SaveRequestedScreenshot();
    bool SavePicture(const Texture& picture, const std::string& path, bool logSaved = true);

    Runtime& m_runtime;
    Settings m_settings;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<GlGraphicsDevice> m_device;
    std::unique_ptr<RenderPipeline> m_pipeline;
    SdlInput m_input;
    WindowPrefs m_windowPrefs;
    std::unique_ptr<SdlRumble> m_rumble;  // after the window, which starts SDL
    FrameLimiter m_limiter;
    FrameLimiter::Clock::time_point m_lastStart{};
    SteadyFrameTime m_frameTime;
    // Vsync that is "on" but lets frames run far faster than the display is not working.
    bool m_vsyncWorks = false;
    int m_vsyncProbeFrames = 0;
    FrameLimiter::Clock::time_point m_vsyncProbeStart{};
    bool m_screenshotKey = false;
    std::string m_nextFrameShot;
    int m_framesWaitedForWholeShot = 0;
    int m_failedScreenshots = 0;
    bool m_quit = false;
    int64_t m_frames = 0;
};

}  // namespace Engine
