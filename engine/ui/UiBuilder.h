#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

/// Builds UI in code, for the engine's and the tools' own overlays that no scene file holds.
/// Positions and sizes are canvas units of the overlay canvas's 720×1280 reference.
class UiBuilder {
public:
    /// A new object that survives scene loads and is a canvas drawn over those of lower
    /// `sortingOrder`, scaled as the game's canvas is: to a 720×1280 reference, width and height
    /// matched half each, and in a wide window to the height alone so that what it shows keeps
    /// its size beside the play area.
    static GameObject& OverlayCanvas(std::string name, int sortingOrder);

    /// An element below `parent`, placed by anchors and pivot (fractions of the parent's and of
    /// its own rectangle), `position` from the anchors, `size` beyond them.
    static RectTransform& Element(std::string name, GameObject& parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);
    /// An element of `size` whose centre is `position` from its parent's centre.
    static RectTransform& Centred(std::string name, GameObject& parent, Vector2 position,
                                  Vector2 size);

    /// Fills the element with `color`; only an element that catches the pointer keeps touches
    /// from what is behind it.
    static Image& Fill(RectTransform& rect, Color color, bool catchesPointer);
    /// A centred text on the element that lets the pointer through to what it labels.
    static Text& Label(RectTransform& rect, float fontSize, Color color, std::string text = {});
    /// A label on a child element of the element's size, for a text over a filled element.
    static Text& Caption(RectTransform& rect, float fontSize, Color color, std::string text = {});
    /// Fills the element, catching the pointer, and makes it a button that calls `onClick`.
    static Button& Clickable(RectTransform& rect, Color color, UiEvent::Listener onClick);
};

}  // namespace Engine
