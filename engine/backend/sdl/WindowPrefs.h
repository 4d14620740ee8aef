#pragma once

#include <chrono>
#include <optional>

#include "engine/backend/sdl/SdlWindow.h"

namespace Engine {

/// The window's size and the fullscreen choice, kept in the preferences from one run to the
/// next: "WindowWidth" and "WindowHeight" in screen points, "WindowFullscreen" 0 or 1. A size
/// the player drags the window to is saved once it has held still for `kSettle`, so that one
/// resize writes the file once rather than at each of its steps.
class WindowPrefs {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";
    static constexpr const char* kFullscreenKey = "WindowFullscreen";
    /// Sides outside this range, in points, are not a window's and are not recalled.
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;
    static constexpr std::chrono::milliseconds kSettle{500};

    /// Puts the remembered size (when both sides are kept and in range) and choice into
    /// `settings`, and starts from that size.
    void Recall(SdlWindow::Settings& settings);
    static void SaveFullscreen(bool fullscreen);

    /// The window now has this windowed size, in points.
    void Resized(int width, int height, Clock::time_point now);
    /// Saves a size that has held still for `kSettle`.
    void Update(Clock::time_point now);
    /// Saves a size not saved yet, as the run ends.
    void Flush();

private:
    struct Size {
        int width = 0, height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    void Save(Size size);

    Size m_saved;
    std::optional<Size> m_pending;
    Clock::time_point m_changed{};
};

}  // namespace Engine
