/*
 * Shows a value by setting the fill's anchors, on each `SetValue` and on `Awake`.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetValue(float value) {
    // NaN is tested first because `std::clamp` would pass it through.
    m_value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    UpdateFill();
}

void Slider::Awake() { SetValue(m_value); }

void Slider::UpdateFill() {
    RectTransform* fill = m_fillRect.Get();
    if (!fill) return;
    const float v = m_value;
    switch (m_direction) {
        case Direction::LeftToRight: fill->m_anchorMin = {0, 0}, fill->m_anchorMax = {v, 1}; break;
        // Measured back from the right edge: 0.25 anchors the fill from 0.75 to 1.
        case Direction::RightToLeft: fill->m_anchorMin = {1 - v, 0}, fill->m_anchorMax = {1, 1}; break;
        case Direction::BottomToTop: fill->m_anchorMin = {0, 0}, fill->m_anchorMax = {1, v}; break;
        case Direction::TopToBottom: fill->m_anchorMin = {0, 1 - v}, fill->m_anchorMax = {1, 1}; break;
    }
}

}  // namespace Engine
