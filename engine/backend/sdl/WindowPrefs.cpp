/*
 * Stores window size and fullscreen choice in `Prefs`, delaying writes while the size changes.
 * Recall comes first, as it sets the size Resized compares with; Resized only notes a pending
 * size, which Update or Flush writes.
 */
#include "engine/backend/sdl/WindowPrefs.h"

#include "engine/platform/Prefs.h"

namespace Engine {
namespace {

bool InRange(int side) {
    return side >= WindowPrefs::kMinSide && side <= WindowPrefs::kMaxSide;
}

}  // namespace

void WindowPrefs::Recall(SdlWindow::Settings& settings) {
    // The -1 default is out of range, so a missing side rejects both.
    const int width = Prefs::GetInt(kWidthKey, -1);
    const int height = Prefs::GetInt(kHeightKey, -1);
    if (InRange(width) && InRange(height)) {
        settings.width = width;
        settings.height = height;
    }
    settings.fullscreen = Prefs::GetInt(kFullscreenKey, 0) == 1;
    m_saved = {settings.width, settings.height};
    m_pending.reset();
}

void WindowPrefs::SaveFullscreen(bool fullscreen) {
    Prefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

void WindowPrefs::Resized(int width, int height, Clock::time_point now) {
    const Size size{width, height};
    if (!InRange(width) || !InRange(height)) return;
    // Repeating the pending size does not restart the wait. After changes at 0 and 300 ms, Update
    // saves from 800 ms on.
    if (size == (m_pending ? *m_pending : m_saved)) return;
    m_pending = size;
    m_changed = now;
}

void WindowPrefs::Update(Clock::time_point now) {
    if (m_pending && now - m_changed >= kSettle) Flush();
}

void WindowPrefs::Flush() {
    if (!m_pending) return;
    Save(*m_pending);
    m_pending.reset();
}

void WindowPrefs::Save(Size size) {
    Prefs::SetInt(kWidthKey, size.width);
    Prefs::SetInt(kHeightKey, size.height);
    m_saved = size;
}

}  // namespace Engine
