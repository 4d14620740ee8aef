/*
 * Narrows a rectangle's horizontal anchors when its parent is wider than the reference shape,
 * redoing the work only when the screen size changes. `Awake` must store the designed anchors
 * before the first `Fit`, which overwrites the live ones. Each fit starts from the stored pair, so
 * repeated resizes do not add up.
 */
#include "engine/ui/ReferenceWidthFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ReferenceWidthFit::Awake() {
    if (const auto* rect = gameObject().GetComponent<RectTransform>()) {
        m_designedMin = rect->m_anchorMin;
        m_designedMax = rect->m_anchorMax;
    }
    Fit();
}

void ReferenceWidthFit::Update() {
    Fit();
}

void ReferenceWidthFit::Fit() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* scaler = gameObject().GetComponentInParent<CanvasScaler>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    // Leaves before the size is recorded, so the next `Update` tries again.
    if (!parent || !scaler) return;
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    if (screen == m_fittedFor) return;
    m_fittedFor = screen;
    // The canvas takes the screen's new size at its next layout pass: take it now.
    if (Canvas* canvas = Canvas::RootOf(gameObject())) canvas->RefreshLayout();
    const Vector2 reference = scaler->m_referenceResolution;
    const Rect area = parent->GetRect();
    float share = 1;  // of the parent's width that the reference's shape takes at its height
    if (area.width > 0 && reference.y > 0)
        share = area.height * reference.x / reference.y / area.width;
    share = std::min(share, 1.0f);
    // For a 1920 by 1080 reference in a 2400 by 1080 parent the share is 0.8, so designed anchors
    // 0 and 1 become 0.1 and 0.9.
    const float middle = (m_designedMin.x + m_designedMax.x) / 2;
    const float half = (m_designedMax.x - m_designedMin.x) / 2 * share;
    rect->m_anchorMin.x = middle - half;
    rect->m_anchorMax.x = middle + half;
}

}  // namespace Engine
