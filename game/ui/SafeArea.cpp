/*
 * Converts the screen's safe area from pixels to canvas units and writes the result as the
 * rectangle's corner offsets, once, on start.
 */
#include "game/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo {

SafeArea::Insets SafeArea::For(Engine::Rect p_safeArea, Engine::Vector2 p_screen,
                               Engine::Vector2 p_reference) {
    // Taking min over max makes the order of the sides irrelevant: 1080 x 1920 and 1920 x 1080
    // both give 0.5625.
    const float scale =
        std::min(p_reference.x, p_reference.y) / std::max(p_reference.x, p_reference.y);
    Insets insets;
    insets.left = p_safeArea.x * scale;
    insets.right = (p_screen.x - p_safeArea.width - p_safeArea.x) * scale;
    // With that scale, a 120 pixel top band is 67.5 units and the inset 35.5; a band within the
    // allowance gives 0, never a negative inset.
    insets.top =
        std::max(0.0f, (p_screen.y - p_safeArea.height - p_safeArea.y) * scale - kTopAllowance);
    return insets;
}

void SafeArea::Start() {
    Engine::RectTransform* rect = gameObject().GetComponent<Engine::RectTransform>();
    const Engine::CanvasScaler* scaler = gameObject().GetComponentInParent<Engine::CanvasScaler>();
    if (!rect || !scaler || scaler->m_referenceResolution.x <= 0 ||
        scaler->m_referenceResolution.y <= 0) {
        Engine::Log::Warning("SafeArea on '" + gameObject().Name() +
                             "' needs a rectangle and a canvas scaler with a reference "
                             "resolution above it; the rectangle is left as it is");
        return;
    }
    const Insets insets = For(
        Engine::Screen::SafeArea(),
        {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())},
        scaler->m_referenceResolution);
    rect->SetOffsetMin({insets.left, 0});
    // The upper-right offset points outwards, so moving in needs negative values.
    rect->SetOffsetMax({-insets.right, -insets.top});
}

}  // namespace Tarvo
