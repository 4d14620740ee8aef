#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

/// An engine with a 1080 × 1920 screen and helpers to build UI hierarchies.
class UiTest : public EngineTest {
protected:
    UiTest() { Engine::Screen::SetSize(1080, 1920); }

    /// A root canvas scaling with the screen against `reference`.
    Engine::Canvas& MakeCanvas(Engine::Vector2 reference = {1080, 1920}, float match = 0,
                               const std::string& name = "Canvas") {
        auto& object = Engine::GameObject::Create(name);
        auto& scaler = object.AddComponent<Engine::CanvasScaler>();
        scaler.m_uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.m_referenceResolution = reference;
        scaler.m_matchWidthOrHeight = match;
        return object.AddComponent<Engine::Canvas>();
    }

    /// A child element with a rectangle from `offsetMin` to `offsetMax` around its anchors.
    Engine::RectTransform& MakeElement(const std::string& name, Engine::GameObject& parent,
                                       Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                       Engine::Vector2 offsetMin = {0, 0},
                                       Engine::Vector2 offsetMax = {0, 0}) {
        auto& object = Engine::GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        auto& rect = Engine::RectTransform::Of(object);
        rect.m_anchorMin = anchorMin;
        rect.m_anchorMax = anchorMax;
        rect.m_sizeDelta = {0, 0};
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
        return rect;
    }

    /// The element's screen rectangle (lower-left corner and size, pixels) after a layout pass.
    static Engine::Rect ScreenRect(const Engine::RectTransform& rect) {
        const auto corners = rect.WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
};
