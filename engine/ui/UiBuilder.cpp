/*
 * Puts UI together from game objects and components, each helper resting on a simpler one: Centred
 * goes through Element, Caption through Centred and Label, Clickable through Fill. A caller starts
 * with a canvas object, hangs elements below it and then dresses their rectangles with images,
 * texts or buttons. Nothing is looked up or reused, so a second call with the same rectangle adds
 * a second component or child. The helpers keep no state.
 */
#include "engine/ui/UiBuilder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WideScreenMatch.h"

namespace Engine {

GameObject& UiBuilder::OverlayCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    SceneManager::DontDestroyOnLoad(object);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().m_sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.m_uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.m_referenceResolution = {720, 1280};
    scaler.m_matchWidthOrHeight = 0.5f;
    // After the scaler: it keeps the match set above for screens of the reference's shape.
    object.AddComponent<WideScreenMatch>();
    return object;
}

RectTransform& UiBuilder::Element(std::string name, GameObject& parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 position,
                                  Vector2 size) {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.m_anchorMin = anchorMin;
    rect.m_anchorMax = anchorMax;
    rect.m_pivot = pivot;
    rect.m_anchoredPosition = position;
    rect.m_sizeDelta = size;
    return rect;
}

RectTransform& UiBuilder::Centred(std::string name, GameObject& parent, Vector2 position,
                                  Vector2 size) {
    // With both anchors on the parent's centre the anchors span nothing, so the size delta is the
    // whole size: {200, 80} gives an element of 200 by 80 whatever the parent measures.
    return Element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                   size);
}

Image& UiBuilder::Fill(RectTransform& rect, Color color, bool catchesPointer) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.m_color = color;
    image.m_raycastTarget = catchesPointer;
    return image;
}

Text& UiBuilder::Label(RectTransform& rect, float fontSize, Color color, std::string text) {
    auto& label = rect.gameObject().AddComponent<Text>();
    label.m_text = std::move(text);
    label.m_fontSize = fontSize;
    label.m_alignment = Alignment::MiddleCenter;
    label.m_color = color;
    label.m_raycastTarget = false;
    return label;
}

// The child copies the element's size delta once, at this call. That equals the element's size
// only while its two anchors coincide, as Centred makes them, and a later resize of the element
// does not reach the child.
Text& UiBuilder::Caption(RectTransform& rect, float fontSize, Color color, std::string text) {
    return Label(Centred("Text", rect.gameObject(), {0, 0}, rect.m_sizeDelta), fontSize, color,
                 std::move(text));
}

Button& UiBuilder::Clickable(RectTransform& rect, Color color, UiEvent::Listener onClick) {
    Fill(rect, color, true);
    auto& button = rect.gameObject().AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace Engine
