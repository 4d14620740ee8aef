/*
 * Rewrites the match value of the CanvasScaler on the same object each frame, choosing between the
 * designed value, read once in Awake, and height only.
 */
#include "engine/ui/WideScreenMatch.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {
namespace {

constexpr float kHeightOnly = 1;

}  // namespace

void WideScreenMatch::Awake() {
    // Must be read before the first Match, which overwrites this same field.
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>())
        m_designedMatch = scaler->m_matchWidthOrHeight;
    Match();
}

void WideScreenMatch::Update() {
    Match();
}

void WideScreenMatch::Match() {
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler) return;
    const Vector2 reference = scaler->m_referenceResolution;
    // Wider than the reference: width over height compared without dividing.
    const bool wider = float(Screen::Width()) * reference.y >
                       float(Screen::Height()) * reference.x;
    // With a 1080 by 1920 reference, a 1200 by 1920 screen compares 2304000 with 2073600 and
    // follows height; an equal shape keeps the designed match.
    scaler->m_matchWidthOrHeight = wider ? kHeightOnly : m_designedMatch;
}

}  // namespace Engine
