/*
 * Runs the game's frames in a desktop window through SDL and OpenGL. `Run` calls `RunFrame` until
 * it returns false; a frame goes through events, the runtime's update and drawing, any pictures to
 * save, the swap, and then the wait for the next start. Events and `RequestQuit` set flags in the
 * backend that `RunFrame` acts on at fixed points, so a quit or a screenshot key never interrupts
 * a frame halfway. Pictures are read back before the swap, while the back buffer still holds the
 * frame just drawn.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/GlGraphicsDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePresentation.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

using Clock = FrameLimiter::Clock;

constexpr int kDefaultFrameRate = 60;
// Frames drawn while minimised only deliver events and pauses.
constexpr int kMinimisedFrameRate = 10;
// Thirty frame starts span 29 intervals, which is why `Pace` multiplies by one less than this.
constexpr int kVsyncProbeFrames = 30;

// The frame number keeps apart two pictures taken within the same second.
std::string DebugScreenshotName(int64_t frame) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return fmt::format("tarvo-{}-{}.png", stamp, frame);
}

}  // namespace

// The order matters: the window brings the GL context that the device needs, and the pipeline
// keeps using the device.
SdlBackend::SdlBackend(Runtime& runtime, Settings settings)
    : m_runtime(runtime), m_settings(std::move(settings)) {
    if (m_settings.shaderFolder.empty()) m_settings.shaderFolder = Resources::Root() / "shaders";
    // Decoded while the window's driver may still be loading, rather than in the first frame.
    for (Renderer* renderer : m_runtime.FindObjectsOfType<Renderer>())
        if (renderer->Enabled()) renderer->PreparePictures();
    // Must come before the window is made, since it changes the settings the window opens with.
    if (m_settings.rememberWindow) m_windowPrefs.Recall(m_settings.window);
    m_window = std::make_unique<SdlWindow>(m_settings.window);
    m_device = std::make_unique<GlGraphicsDevice>(
        Shader::Load((m_settings.shaderFolder / "Sprite.glsl").string()),
        Shader::Load((m_settings.shaderFolder / "Blit.glsl").string()));
    m_pipeline = std::make_unique<RenderPipeline>(m_runtime, *m_device);
    m_vsyncWorks = m_window->VsyncEnabled();
    m_rumble = std::make_unique<SdlRumble>();
    Resize();
    if (!m_settings.framesFolder.empty()) {
        // The error code keeps a failure from throwing here; the first frame that cannot be saved
        // then ends the run.
        std::error_code error;
        std::filesystem::create_directories(m_settings.framesFolder, error);
        Log::Info(fmt::format("Every frame goes to {}", m_settings.framesFolder.string()));
    }
    Log::Info(fmt::format("Window {}x{} pixels, {}, vsync {}", m_window->PixelWidth(),
                          m_window->PixelHeight(), m_window->Description(),
                          m_vsyncWorks ? "on" : "off"));
}

SdlBackend::~SdlBackend() {
    if (m_settings.rememberWindow) m_windowPrefs.Flush();
    m_rumble.reset();
    // The pipeline and the device let go of GL objects while the context still exists.
    m_pipeline.reset();
    m_device.reset();
    m_window.reset();
}

// `RefreshSize` comes first because the device, the input and the preferences below all take their
// sizes from the window. Input gets the size in both points and pixels, which differ on
// high-density displays.
void SdlBackend::Resize() {
    m_window->RefreshSize();
    m_device->SetScreenSize(m_window->PixelWidth(), m_window->PixelHeight());
    m_input.SetViewSize(m_window->PointSize(),
                        {float(m_window->PixelWidth()), float(m_window->PixelHeight())});
    // Only a size the player chose for the window is worth keeping.
    if (m_settings.rememberWindow && !m_window->Fullscreen() && !m_window->Maximised() &&
        !m_input.Minimised()) {
        const Vector2 points = m_window->PointSize();
        m_windowPrefs.Resized(int(points.x), int(points.y), Clock::now());
    }
}

void SdlBackend::ToggleFullscreen() {
    const bool fullscreen = !m_window->Fullscreen();
    if (!m_window->SetFullscreen(fullscreen)) {
        Log::Warning("The window cannot change to or from fullscreen here");
        return;
    }
    // Reached only after the switch succeeded, so a refused change is not remembered.
    if (m_settings.rememberWindow) WindowPrefs::SaveFullscreen(fullscreen);
    Resize();
}

// Empties the whole queue. A quit only sets the flag, so events queued behind it are still handled
// before `RunFrame` looks at it.
void SdlBackend::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        m_rumble->Handle(event);
        switch (m_input.Handle(event)) {
            case SdlInput::Action::Quit:
                m_quit = true;
                break;
            case SdlInput::Action::Resized:
                Resize();
                break;
            case SdlInput::Action::ToggleFullscreen:
                ToggleFullscreen();
                break;
            case SdlInput::Action::Screenshot:
                m_screenshotKey = true;
                break;
            case SdlInput::Action::None:
                break;
        }
    }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    return SavePicture(*m_device->ReadPixels(nullptr), path);
}

// Turns a failed write into a false result; counting the failure is left to the caller. Frames
// saved to the folder pass false for `logSaved`, which spares the log a line per frame.
bool SdlBackend::SavePicture(const Texture& picture, const std::string& path, bool logSaved) {
    try {
        ImageFile::SavePng(picture, path);
    } catch (const RenderFileError& e) {
        Log::Error(fmt::format("Screenshot not saved: {}", e.what()));
        return false;
    }
    if (logSaved) Log::Info(fmt::format("Screenshot of frame {} saved to {}", m_frames, path));
    return true;
}

// An empty string means that no picture is pending. A second call before the first picture is
// saved replaces its path and starts the wait again.
void SdlBackend::ScreenshotNextFrame(std::string path) {
    m_nextFrameShot = std::move(path);
    m_framesWaitedForWholeShot = 0;
}

void SdlBackend::SaveRequestedScreenshot() {
    const std::shared_ptr<Texture> picture = m_device->ReadPixels(nullptr);
    // The window's every pixel is opaque once drawn; what the driver left out reads as clear.
    const std::vector<uint8_t>& pixels = picture->Pixels();
    bool whole = true;
    // Pixels are RGBA8, so alpha sits at bytes 3, 7, 11 and so on; the scan stops at the first one
    // that is not 255.
    for (size_t alpha = 3; alpha < pixels.size() && whole; alpha += 4) whole = pixels[alpha] == 255;
    // The counter rises only for incomplete frames. The first 599 return with the request still
    // pending, so the next frame tries again; the 600th goes on and is saved as it is.
    if (!whole && ++m_framesWaitedForWholeShot < kWholeFrameWait) return;
    // Clears the request before saving, so a failed write is not tried again on the next frame.
    const std::string path = std::exchange(m_nextFrameShot, {});
    if (!whole)
        Log::Error(fmt::format("No frame filled the window in {} frames; {} shows part of it",
                               kWholeFrameWait, path));
    // The save stands first so that a partial picture is still written; one that is both partial
    // and unwritable counts once.
    if (!SavePicture(*picture, path) || !whole) ++m_failedScreenshots;
}

void SdlBackend::Pace() {
    // Start-up made the first frame far longer than a period: the second, which is often the
    // first scene's first picture, starts at once rather than a period later.
    if (m_frames == 1) return;
    const Clock::time_point now = Clock::now();
    if (m_vsyncWorks && ++m_vsyncProbeFrames <= kVsyncProbeFrames) {
        if (m_vsyncProbeFrames == 1) m_vsyncProbeStart = now;
        if (m_vsyncProbeFrames == kVsyncProbeFrames) {
            const int refresh =
                m_window->RefreshRate() > 0 ? m_window->RefreshRate() : kDefaultFrameRate;
            const double seconds = std::chrono::duration<double>(now - m_vsyncProbeStart).count();
            // True when frames came at more than twice the display's rate. At 60 Hz, 29 intervals
            // should take about 0.48 s, so under about 0.24 s means the swap is not waiting. Vsync
            // then stays off for the rest of the run.
            if (seconds < 0.5 * (kVsyncProbeFrames - 1) / refresh) {
                m_vsyncWorks = false;
                Log::Info("Vsync does not pace frames here; a frame limiter does");
            }
        }
    }
    const int target = Application::TargetFrameRate();
    const int refresh = m_window->RefreshRate();
    // 0 leaves the pacing to vsync. On a 60 Hz display with working vsync, a target of 30 gives 30
    // and a target of 120 gives 0; without vsync, 120 gives 120.
    int rate = 0;
    if (m_input.Minimised())
        rate = kMinimisedFrameRate;
    else if (target > 0)
        rate = m_vsyncWorks && refresh > 0 && target >= refresh ? 0 : target;
    else
        rate = m_vsyncWorks ? 0 : kDefaultFrameRate;
    m_limiter.SetFrameRate(rate);
    std::this_thread::sleep_until(m_limiter.NextStart(now));
}

bool SdlBackend::RunFrame(std::optional<float> given) {
    const Clock::time_point start = Clock::now();
    const float seconds = given                       ? *given
                          : m_settings.fixedStep > 0 ? m_settings.fixedStep
                          : m_frames == 0
                              ? 1.0f / kDefaultFrameRate
                              : m_frameTime.Next(
                                    std::chrono::duration<float>(start - m_lastStart).count());
    // Kept even when the step was given or fixed, so a later real-time frame measures one frame
    // and not the whole stretch before it.
    m_lastStart = start;
    PollEvents();
    if (m_quit) return false;
    if (m_settings.rememberWindow) m_windowPrefs.Update(start);

    m_runtime.RunFrame(seconds);
    // Counted before the pictures are saved, so file names and `screenshotFrame` start at 1.
    ++m_frames;
    if (m_screenshotKey) {
        m_screenshotKey = false;
        SaveScreenshot(DebugScreenshotName(m_frames));
    }
    if (!m_nextFrameShot.empty()) SaveRequestedScreenshot();
    if (!m_settings.framesFolder.empty() &&
        !SavePicture(*m_device->ReadPixels(nullptr),
                     (m_settings.framesFolder / fmt::format("frame-{:06}.png", m_frames)).string(),
                     false)) {
        ++m_failedScreenshots;
        return false;
    }
    if (!m_settings.screenshotPath.empty() && m_frames == m_settings.screenshotFrame) {
        if (!SaveScreenshot(m_settings.screenshotPath)) ++m_failedScreenshots;
        return false;
    }
    m_window->Swap();
    // A frame that someone waits to see counts as shown once the GPU has drawn it.
    if (m_frames == 1 || FramePresentation::Waiting()) m_device->Finish();
    m_device->LimitFramesInFlight();
    if (m_frames == 1) Log::Info("First frame shown");
    FramePresentation::Presented();
    // Checked before pacing, so the last frame ends the run without a sleep.
    if (m_settings.frames > 0 && m_frames >= m_settings.frames) return false;
    if (!m_settings.hostPaces) Pace();
    // `RequestQuit` may have been called during the frame, which is still shown before the run
    // ends.
    return !m_quit;
}

// The count covers frames run earlier through `RunFrame` too, but not a last call that quit before
// its frame ran.
int64_t SdlBackend::Run() {
    while (RunFrame()) {
    }
    return m_frames;
}

}  // namespace Engine
