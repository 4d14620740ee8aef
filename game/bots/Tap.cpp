/*
 * Finds the middle of the element's rectangle and queues both halves of a tap there. Every check
 * comes before the first event, so a refusal leaves no finger down.
 */
#include "game/bots/Tap.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo {

namespace {
// Not the playing finger's id, so a tap never ends a drag.
constexpr int kTapFinger = 2;
}  // namespace

bool Tap(const Engine::GameObject& p_element) {
    const auto* rect = p_element.GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = Engine::Canvas::RootOf(p_element);
    if (!rect || !canvas || !p_element.ActiveInHierarchy()) return false;
    // The layout must be current before the corners are read, or the tap could land where the
    // element used to be.
    canvas->RefreshLayout();
    const auto corners = rect->WorldCorners();
    const Engine::Vector2 from{corners[0].x, corners[0].y};
    const Engine::Vector2 to{corners[2].x, corners[2].y};
    // Opposite corners give the area; the negation also refuses NaN.
    if (!(to.x > from.x && to.y > from.y)) return false;
    const Engine::Vector2 centre = (from + to) * 0.5f;
    Engine::PointerInput::Down(kTapFinger, centre);
    Engine::PointerInput::Up(kTapFinger, centre);
    return true;
}

}  // namespace Tarvo
